// The shell's shared tables, store wrappers, key builders and helper operations.
#include "shell/Common.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/JsonConfig.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "shell/AudioPlay.h"

using eng::Engine;

// Keeps the tables indexed by mode and pack, and turns those indexes into the store keys and data
// paths of a pack. A level read from the store is checked against the tables' level counts before
// it is played, and each write through the wrappers is saved at once. The screen, sprite and store
// helpers need a running engine, while the sound helpers do nothing until AudioPlay::Inst is set.
const std::array<std::string, 26> Common::alphabets{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

// The mode number is the index here and in gameNames_Long, packNames, maxLevels and DirArr, so a
// mode that is moved or added has to change in all of them together.
const std::array<std::string, 8> Common::gameNames{"FILL-IN", "CRYPTOGRAM", "CODEWORD", "ZUMBREL",
                                                   "CIFREL", "WORD SEARCH", "NUMBER LINK", "CF SERRIES"};
const std::array<std::string, 8> Common::gameNames_Long{"FILL-IN PUZZLE", "CRYPTOGRAM", "CODEWORD PUZZLE", "ZUMBREL",
                                                        "CIFREL", "WORD SEARCH", "NUMBER LINK PUZZLE", "CIFREL SERRIES"};

namespace {
const std::array<std::string, 5> kDifficulty{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"};
}

// These names are part of the store keys and the data paths, not just labels: mode 2 with pack 0
// gives the key "2_EASIEST". Renaming one cuts the pack off from its stored progress and points
// GetCurrDir elsewhere.
const std::array<std::array<std::string, 5>, 8> Common::packNames{{
    kDifficulty,
    kDifficulty,
    {"EASIEST", "EASY", "MEDIUM", "HARD", "HARDEST"},
    kDifficulty,
    kDifficulty,
    kDifficulty,
    {"PACK 1", "PACK 2", "PACK 3", "PACK 4", "PACK 5"},
    kDifficulty,
}};

// These are counts, not last indexes: with 264 levels the stored level runs from 0 to 263.
// Lowering a count makes GetCurrLevel pull a higher stored level back to the new last one.
const std::array<std::array<int, 5>, 8> Common::maxLevels{{
    {264, 264, 264, 264, 264},
    {324, 324, 324, 324, 324},
    {252, 252, 252, 252, 252},
    {200, 200, 200, 200, 200},
    {200, 200, 200, 200, 200},
    {200, 200, 200, 200, 200},
    {300, 300, 300, 300, 300},
    {200, 200, 200, 200, 200},
}};

const std::array<std::string, 8> Common::DirArr{"Data/FI/", "Data/CG/", "Data/CW/", "Data/ZB/",
                                                "Data/CF/", "Data/WS/", "Data/NLP/", "Data/CFS/"};

// --- Settings file ---

const eng::JsonConfig& Common::Settings() {
  static std::unique_ptr<eng::JsonConfig> config;
  static uint64_t loadedFor = 0;
  // Read once per run of the engine (tests start many, on other resource roots).
  uint64_t run = Engine::Exists() ? Engine::Get().instanceId() : 0;
  if (!config || loadedFor != run) {
    // Replacing the config destroys the one before it, so a reference got from Settings() must not
    // be kept from one engine run to the next.
    config = std::make_unique<eng::JsonConfig>();
    loadedFor = run;
    config->Load(eng::Resources::Root() / "assets" / "settings.json");
  }
  return *config;
}

const std::string& Common::androidURL() {
  // The static string lets the returned reference outlive the call. It is filled again on each
  // call, so a reference held by a caller shows the newest value.
  static std::string url;
  url = Settings().GetString("androidURL", "");
  return url;
}

// --- Store wrappers ---

int Common::GetInt(const std::string& key) { return Engine::Get().store().GetInt(key, 0); }

void Common::SetInt(const std::string& key, int value) {
  auto& s = Engine::Get().store();
  s.SetInt(key, value);
  s.Save();
}

// Repairs the store as it reads, so the same bad value is not met again on the next read. With 200
// levels a stored 250 becomes 199, a stored -3 becomes 0, and a text value becomes 0.
int Common::GetStoredLevel(const std::string& key, int levelCount) {
  // Keys are built from stored names too (a size set's), so they are quoted as outside input.
  const std::string shownKey = "\"" + eng::Excerpt(key, 120) + "\"";
  if (std::optional<std::string> text = GetKeyStr(key)) {
    eng::Log::Warning("stored level under " + shownKey + " is the text \"" + eng::Excerpt(*text) +
                      "\", not a number; playing level 0 and storing it");
    SetInt(key, 0);
    return 0;
  }
  int stored = GetInt(key);
  // A count of zero or less is taken as 1, so last is never negative and level 0 stays playable.
  int last = std::max(levelCount, 1) - 1;
  if (stored >= 0 && stored <= last) return stored;
  int played = stored < 0 ? 0 : last;
  eng::Log::Warning("stored level " + std::to_string(stored) + " under " + shownKey + " is outside 0 to " +
                    std::to_string(last) + "; playing level " + std::to_string(played) + " and storing it");
  SetInt(key, played);
  return played;
}

int Common::AddSaturated(int value, int delta) {
  // The sum is made in 64 bits because a signed int overflow is undefined and would happen before
  // the clamp could act: INT_MAX plus 5 stays INT_MAX.
  int64_t sum = static_cast<int64_t>(value) + delta;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

std::optional<std::string> Common::GetKeyStr(const std::string& key) { return Engine::Get().store().GetString(key); }

void Common::SetKeyStr(const std::string& key, const std::string& value) {
  auto& s = Engine::Get().store();
  s.SetString(key, value);
  s.Save();
}

// --- Key builders ---

std::string Common::GetKeyCurrLevel(int mode, int pack) { return std::to_string(mode) + "_" + packNames[mode][pack]; }

// The mode must be 0 to 7 and the pack 0 to 4, since the table lookups here and in the key builder
// do not check their indexes.
int Common::GetCurrLevel(int mode, int pack) { return GetStoredLevel(GetKeyCurrLevel(mode, pack), maxLevels[mode][pack]); }

std::string Common::GetKeyPackDoneAll(int mode, int pack) { return GetKeyCurrLevel(mode, pack) + "_done_all"; }

bool Common::IsCurrPackDoneAll(int mode, int pack) {
  std::string key = GetKeyPackDoneAll(mode, pack);
  // A missing key and a stored value other than 1 both count as not done.
  return Engine::Get().store().HasKey(key) && GetInt(key) == 1;
}

std::string Common::GetKeyFirstPlayStr(int mode) { return "FIRST_PLAY_" + std::to_string(mode); }

std::string Common::GetCurrDir(int mode, int pack) { return DirArr[mode] + packNames[mode][pack]; }

// --- Random numbers and shuffles ---

int Common::RndInt(int min, int max) { return eng::Random::Range(min, max); }

template <class T> void Common::Shuffle(std::vector<T>& list, float ratio) {
  int c = static_cast<int>(list.size());
  // The ratio sets the number of swaps, cut to a whole number: 10 items at 0.25 give 2 swaps. Two
  // picks may coincide and later swaps may undo earlier ones, so some items can stay in place.
  int n = static_cast<int>(static_cast<float>(c) * ratio);
  // Also covers the empty list, which has no position to draw.
  if (n <= 0) return;
  for (int k = 0; k < n; ++k) {
    // The upper bound must be left out of the draw, as list[c] lies past the end.
    int i = RndInt(0, c);
    int j = RndInt(0, c);
    std::swap(list[i], list[j]);
  }
}

void Common::MessAILst(std::vector<int>& list, float ratio) { Shuffle(list, ratio); }
void Common::MessLst(std::vector<std::vector<Coord>>& list, float ratio) { Shuffle(list, ratio); }
void Common::MessAStrLst(std::vector<std::string>& list, float ratio) { Shuffle(list, ratio); }

// --- Grid coordinates ---

bool Common::IsValidCoord(int row, int col, int rows, int cols) { return row >= 0 && row < rows && col >= 0 && col < cols; }

bool Common::IsSameCoord(const Coord& a, const Coord& b) { return a.i == b.i && a.j == b.j; }

bool Common::Do2LstsCross(const std::vector<Coord>& first, const std::vector<Coord>& second) {
  // Stops at the first shared cell; without one, each pair is compared, so the cost grows with the
  // product of the two sizes. An empty list crosses nothing.
  for (const Coord& a : first)
    for (const Coord& b : second)
      if (IsSameCoord(a, b)) return true;
  return false;
}

// --- Strings ---

std::string Common::GetReverseStr(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

std::vector<std::string> Common::MakeCopyOfAlphabet() { return {alphabets.begin(), alphabets.end()}; }

std::vector<std::string> Common::Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    // Empty pieces are kept, so positions stay meaningful: "a,,b" split at the comma gives "a", ""
    // and "b", and an empty text gives one empty piece.
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Carriage returns are dropped, so both common line endings read alike. A final line feed leaves
// an empty last line: "a\r\nb\n" gives "a", "b" and "", which callers that count lines must allow
// for.
std::vector<std::string> Common::ReadAllLines(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t lf = text.find('\n', start);
    std::string_view piece = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    std::string line;
    for (char ch : piece)
      if (ch != '\r' && ch != '\n') line.push_back(ch);
    out.push_back(std::move(line));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return out;
}

std::string Common::Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, so a byte above 127 in a signed
  // char has to be cast first.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

std::string Common::Upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

// --- Screen bands ---

static float ScreenH() { return static_cast<float>(Engine::Get().screen().height); }

// Bar heights are given for a screen 1334 high and scaled to the real one. The negative divisor
// makes the sum a subtraction from the top edge: on a screen 2668 high, each unit of the bar takes
// off 2.
float Common::GetTopYInGame() { return ScreenH() + (ScreenH() / -1334.0f) * TOP_BAR_HEIGHT; }
float Common::GetTopYExtraInGame(float extra) { return ScreenH() + (ScreenH() / -1334.0f) * (TOP_BAR_HEIGHT + extra); }
float Common::GetBotYInGame() { return (ScreenH() / 1334.0f) * BOT_BAR_HEIGHT; }
float Common::GetBotYExtraInGame(float extra) { return (ScreenH() / 1334.0f) * (BOT_BAR_HEIGHT + extra); }

// --- Sprite objects ---

eng::GameObject* Common::MakeSpriteWithText(eng::Engine& e, const std::string& name, const std::string& sprite,
                                            int order, float textSize, eng::Color textColor, eng::Color tint) {
  eng::GameObject* root = e.CreateObject(name);
  auto* sr = root->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite.empty() ? nullptr : e.GetSprite(sprite);
  sr->color = tint;
  sr->sortingOrder = order;
  eng::GameObject* txt = e.CreateObject("txt", root);
  auto* tm = txt->AddComponent<eng::TextMesh>();
  tm->size = textSize;
  tm->color = textColor;
  tm->bold = true;
  // One order above the sprite, so the text is drawn over it.
  tm->sortingOrder = order + 1;
  return root;
}

eng::Sprite* Common::TemplateSprite(const eng::Template* tpl) {
  if (!tpl) return nullptr;
  eng::Engine& e = eng::Engine::Get();
  // The sprite is read from a live copy of the template, which is hidden at once and destroyed
  // before returning. A template without a sprite renderer gives null.
  eng::GameObject* probe = e.Instantiate(*tpl, {0, 0, 0});
  if (!probe) return nullptr;
  probe->SetActive(false);
  auto* sr = probe->GetComponent<eng::SpriteRenderer>();
  eng::Sprite* s = sr ? sr->sprite : nullptr;
  e.Destroy(probe);
  return s;
}

eng::Vec3 Common::WorldOf(eng::Vec2 screen) {
  eng::Vec3 p = eng::Engine::Get().mainCamera().ScreenToWorldPoint({screen.x, screen.y, 0});
  // The converted depth is dropped, so the point lies at z 0, where InstGO also places its
  // objects.
  return {p.x, p.y, 0};
}

eng::Vec2 Common::ScreenOf(eng::Vec3 world) { return eng::Engine::Get().mainCamera().WorldToScreenPoint(world).xy(); }

eng::TextMesh* Common::TextOf(eng::GameObject* obj) {
  return obj ? obj->GetComponentInChildren<eng::TextMesh>(true) : nullptr;
}

eng::GameObject* Common::InstGO(const eng::Template* tpl, float x, float y, float size, int order) {
  if (!tpl) return nullptr;
  eng::GameObject* obj = Engine::Get().Instantiate(*tpl, {x, y, 0});
  if (!obj) return nullptr;
  if (auto* sr = obj->GetComponent<eng::SpriteRenderer>()) {
    float w = sr->sprite ? static_cast<float>(sr->sprite->width) : 0;
    // The size is the wanted width: a sprite 128 wide with size 64 gets scale 0.5, used for the
    // height too, so its proportions hold. Without a sprite or a width the scale is 1, which
    // avoids a division by zero.
    float s = w > 0 ? size / w : 1.0f;
    obj->transform.localScale = {s, s, 0};
    sr->sortingOrder = order;
  }
  return obj;
}

// --- Sounds and store page ---

void Common::PlayClick() {
  if (AudioPlay::Inst) AudioPlay::Inst->PlayClip(AudioPlay::Inst->clickClip);
}

void Common::TouchSound() {
  if (AudioPlay::Inst) AudioPlay::Inst->PlayClip(AudioPlay::Inst->touchClip);
}

void Common::CellTouchSound() {
  if (AudioPlay::Inst) AudioPlay::Inst->PlayClip(AudioPlay::Inst->cellTouchClip);
}

void Common::Rate() {
  // An absent setting and an empty one both arrive as an empty string, and no page is opened for
  // either.
  if (androidURL().empty()) {
    eng::Log::Error("no store page address in assets/settings.json (androidURL)");
    return;
  }
  Engine::Get().OpenURL(androidURL());
}
