// Word search's level steps: levelgen ws words builds the themes' word pools (modes/search/tools/ws-words.txt),
// levelgen ws draws the levels from them, levelcheck ws reads every level with the game's reader and places it under
// many seeds.
//
// Words: the rule and its sources are in WordThemesWS.h and at the head of ws-words.txt: SCOWL size 35 or lower,
// mainly a noun with its theme sense below the theme's WordNet roots, nothing the shared block list blocks
// (tools/leveltool/blocked-words.txt, by meaning through WordNet hypernyms), no sense below one of its roots.
// Each level is one theme: a difficulty line (0, 1, 2 rising through the levels) and 8 to 20 words of its pool,
// none equal to another or to another's reverse; a level is drawn again until the game's own placement hides every
// word under 200 seeds. The check needs only the committed files, not WordNet or SCOWL.
#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "modes/search/CommonWS.h"
#include "modes/search/tools/WordThemesWS.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

// --- Levels ---

struct LevelShape {
  int difficulty;
  int wordCount;
  size_t minLen, maxLen;
  int maxLong;  // words of more than 8 letters
};

LevelShape ShapeOf(int level, int levelCount) {
  int third = (levelCount + 2) / 3;
  LevelShape s{};
  s.difficulty = std::min(2, level / third);
  // Counts rise from 8 on the first level to 20 on the last.
  s.wordCount = 8 + (level * 12) / std::max(1, levelCount - 1);
  s.minLen = s.difficulty == 0 ? 3 : 4;
  s.maxLen = s.difficulty == 0 ? 7 : (s.difficulty == 1 ? 8 : 10);
  // Twenty words of ten letters rarely all fit a 14 x 14 grid: the long words are kept to a few per level.
  s.maxLong = s.difficulty == 2 ? 4 : 0;
  return s;
}

// The board's own steps (shuffle, then place each word) under seeds 1..200; true when no seed drops a word.
bool PlacesUnderAllSeeds(const std::vector<std::string>& words) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    eng::Random::Seed(seed);
    std::vector<std::string> list = words;
    LetterGridWS grid;
    WordListWS placed;
    CommonWS::PlaceLevelWords(list, grid, placed);
    if (placed.size() != list.size()) return false;
  }
  return true;
}

// No word in more than this share of the levels.
constexpr double kMostUse = 0.06;
int MostLevelsPerWord() { return static_cast<int>(kMostUse * CommonWS::MAX_LEVEL); }

// How many levels hold each word so far.
using WordUses = std::map<std::string, int>;

int UsesOf(const WordUses& uses, const std::string& w) {
  auto it = uses.find(w);
  return it == uses.end() ? 0 : it->second;
}

// A level's words, drawn without repeats from the pool's words of the shape's lengths that are not at the limit yet,
// a word that fewer levels hold drawn first more often (weight 1 / (1 + uses) squared).
std::vector<std::string> DrawLevel(lt::SplitMix& rng, const std::vector<std::string>& pool, const LevelShape& shape,
                                   const WordUses& uses) {
  std::vector<std::string> fit;
  for (const auto& w : pool)
    if (w.size() >= shape.minLen && w.size() <= shape.maxLen && w != Common::GetReverseStr(w) &&
        UsesOf(uses, w) < MostLevelsPerWord())
      fit.push_back(w);
  // A weighted order without repeats: each word's key is u^(1 / weight), the largest first.
  std::vector<std::pair<double, std::string>> keyed;
  for (const std::string& w : fit) {
    double u = rng.OpenUnit();
    double n = 1.0 + UsesOf(uses, w);
    keyed.push_back({std::log(u) * n * n, w});
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> words;
  std::set<std::string> taken;
  int longOnes = 0;
  for (const auto& [key, w] : keyed) {
    if (static_cast<int>(words.size()) >= shape.wordCount) break;
    if (taken.count(w) || taken.count(Common::GetReverseStr(w))) continue;
    if (w.size() > 8 && longOnes >= shape.maxLong) continue;
    longOnes += w.size() > 8 ? 1 : 0;
    taken.insert(w);
    words.push_back(w);
  }
  // The board shuffles the words anyway; a drawn order keeps the file from listing the least used first.
  for (size_t k = words.size(); k > 1; --k) std::swap(words[k - 1], words[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
  return words;
}

// How many words of the pool a level of this shape can take (long words only up to the shape's few, none at the
// limit).
size_t FittingWords(const std::vector<std::string>& pool, const LevelShape& shape, const WordUses& uses) {
  size_t fit = 0, longOnes = 0;
  for (const std::string& w : pool) {
    if (w.size() < shape.minLen || w.size() > shape.maxLen || w == Common::GetReverseStr(w)) continue;
    if (UsesOf(uses, w) >= MostLevelsPerWord()) continue;
    if (w.size() > 8) ++longOnes;
    else ++fit;
  }
  return fit + std::min(longOnes, static_cast<size_t>(shape.maxLong));
}

int GenerateWordSearch(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  wsthemes::Pools pools;
  try {
    pools = wsthemes::ReadWordsFile(ctx.options.Path("words").empty() ? wsthemes::WordsFile(ctx.root)
                                                                      : ctx.options.Path("words"));
  } catch (const std::exception& e) {
    std::cerr << "levelgen ws: " << e.what() << "\n";
    return 1;
  }
  // The generators draw only the reviewed words; a theme loses the words the review did not keep.
  try {
    const auto& reviewed = words::ReviewedWords(ctx.root);
    for (auto& [name, pool] : pools) {
      std::string lost;
      for (const std::string& w : pool)
        if (!reviewed.count(w)) lost += " " + w;
      pool.erase(std::remove_if(pool.begin(), pool.end(), [&](const std::string& w) { return !reviewed.count(w); }),
                 pool.end());
      if (!lost.empty()) std::cerr << "theme " << name << ": not reviewed:" << lost << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "levelgen ws: " << e.what() << "\n";
    return 1;
  }
  fs::create_directories(outDir);
  lt::SplitMix rng{seed};
  WordUses uses;
  const int count = CommonWS::MAX_LEVEL;
  const auto& themes = wsthemes::Themes();
  size_t next = 0;
  std::map<std::string, int> used;
  for (int level = 0; level < count; ++level) {
    LevelShape shape = ShapeOf(level, count);
    // The themes take turns; a theme sits out a level its pool could not fill with room to spare (half as many
    // words again), so that no two levels of a theme come out nearly alike.
    const wsthemes::Theme* theme = nullptr;
    for (size_t tried = 0; tried < themes.size() && !theme; ++tried, ++next) {
      const wsthemes::Theme& t = themes[next % themes.size()];
      if (FittingWords(pools[t.name], shape, uses) * 2 >= static_cast<size_t>(shape.wordCount) * 3) theme = &t;
    }
    if (!theme) {
      std::cerr << "level " << level << ": no theme has enough words for " << shape.wordCount << " words\n";
      return 1;
    }
    ++used[theme->name];
    std::vector<std::string> words;
    for (int attempt = 0;; ++attempt) {
      words = DrawLevel(rng, pools[theme->name], shape, uses);
      if (static_cast<int>(words.size()) == shape.wordCount && PlacesUnderAllSeeds(words)) break;
      if (attempt > 400) {
        std::cerr << "level " << level << ": no placeable draw of " << shape.wordCount << " " << theme->name
                  << " words\n";
        return 1;
      }
    }
    for (const std::string& w : words) ++uses[w];
    std::string text = std::to_string(shape.difficulty);
    for (const auto& w : words) text += "\n" + w;
    if (!lt::WriteFile(outDir / ("lst_" + std::to_string(level) + ".txt"), text)) return 1;
  }
  for (const auto& [name, n] : used) std::cerr << "theme " << name << ": " << n << " levels\n";
  // A theme whose pool fills no level with room to spare sat out every turn: it is out of use.
  for (const wsthemes::Theme& t : themes)
    if (!used.count(t.name))
      std::cerr << "theme " << t.name << ": no level (too few of its " << pools[t.name].size()
                << " words fit a level's lengths with room to spare)\n";
  std::cout << "ws: wrote " << count << " levels into " << outDir.string() << "\n";
  return 0;
}

int WriteWords(const lt::Options& o) {
  try {
    wsthemes::Pools pools = wsthemes::BuildPools(o.Path("wordnet"), o.Path("scowl"), o.Path("blocklist"));
    if (!lt::WriteFile(o.Path("out"), wsthemes::WordsFileText(pools))) return 1;
    size_t total = 0;
    for (const auto& [name, list] : pools) {
      std::cerr << "theme " << name << ": " << list.size() << " words\n";
      total += list.size();
    }
    std::cout << "ws words: " << total << " words in " << pools.size() << " themes into " << o.Path("out").string()
              << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen ws words: " << e.what() << "\n";
    return 1;
  }
}

// --- Checking ---

// Placement counts over every level and seed.
struct Counts {
  std::atomic<long long> wordsTried{0};
  std::atomic<long long> wordsPlaced{0};
};

constexpr int kSeeds = 200;

// The faults of one level, empty when it is fine; its difficulty (-1 when unread) and placement counts go out.
std::vector<std::string> CheckWordSearchLevel(const fs::path& root, int level, int& difficulty, Counts& res,
                                              const words::BlockList& blocked, const wsthemes::Pools& pools,
                                              const std::set<std::string, std::less<>>& reviewed,
                                              std::set<std::string>& levelWords) {
  std::vector<std::string> faults;
  std::string path = "Data/WS/lst_" + std::to_string(level);
  fs::path file = root / (path + ".txt");
  std::ifstream in(file, std::ios::binary);
  difficulty = -1;
  if (!in) return {"missing file " + file.string()};
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) faults.push_back("ends with a line break");
  if (raw.find('\r') != std::string::npos) faults.push_back("holds a carriage return");

  std::string fault;
  std::vector<std::string> words = CommonWS::GetLevelInfo(path, difficulty, &fault);
  if (!fault.empty()) {
    faults.push_back(fault);
    difficulty = -1;
    return faults;
  }
  if (difficulty < 0 || difficulty > 2) faults.push_back("difficulty " + std::to_string(difficulty) + " is not 0, 1 or 2");
  if (words.size() < 8 || words.size() > 20) faults.push_back(std::to_string(words.size()) + " words, not 8 to 20");

  bool lower = false, upper = false;
  std::set<std::string> seen;
  for (const std::string& w : words) {
    if (w.size() < 3 || w.size() > 10) faults.push_back("\"" + w + "\" is not 3 to 10 letters long");
    for (char c : w) {
      lower = lower || (c >= 'a' && c <= 'z');
      upper = upper || (c >= 'A' && c <= 'Z');
    }
    std::string low = w;
    for (char& c : low) c = static_cast<char>(c | 0x20);
    if (seen.count(Common::GetReverseStr(low))) faults.push_back("\"" + w + "\" is the reverse of another word");
    seen.insert(low);
  }
  if (lower && upper) faults.push_back("mixes letter cases");
  for (std::string& f : wsthemes::WordFaults(words, blocked, pools, &reviewed)) faults.push_back(std::move(f));
  levelWords = seen;

  // The board's own steps under each seed: shuffle, then place every word with the level's threshold.
  int dropped = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    eng::Random::Seed(seed);
    std::vector<std::string> list = words;
    LetterGridWS grid;
    WordListWS placed;
    CommonWS::PlaceLevelWords(list, grid, placed);
    res.wordsTried += static_cast<long long>(list.size());
    res.wordsPlaced += static_cast<long long>(placed.size());
    if (placed.size() != list.size()) ++dropped;
  }
  if (dropped > 0)
    faults.push_back("placement drops a word under " + std::to_string(dropped) + " of " + std::to_string(kSeeds) +
                     " seeds");
  return faults;
}

lt::CheckResult CheckWordSearch(const lt::CheckContext& ctx) {
  const fs::path& root = ctx.root;
  Counts res;
  std::vector<int> difficulty(CommonWS::MAX_LEVEL, -1);
  const words::BlockList* blocked = nullptr;
  const std::set<std::string, std::less<>>* reviewed = nullptr;
  wsthemes::Pools pools;
  try {
    blocked = &words::BlockList::Shipped(root);
    reviewed = &words::ReviewedWords(root);
    pools = wsthemes::ReadWordsFile(wsthemes::WordsFile(root));
  } catch (const std::exception& e) {
    std::cout << "ws: " << e.what() << "\n";
    return {CommonWS::MAX_LEVEL, CommonWS::MAX_LEVEL, ""};
  }
  std::vector<std::set<std::string>> levelWords(CommonWS::MAX_LEVEL);
  auto faults = lt::CheckEach(CommonWS::MAX_LEVEL, ctx.jobs, [&](int level) {
    return CheckWordSearchLevel(root, level, difficulty[static_cast<size_t>(level)], res, *blocked, pools, *reviewed,
                                levelWords[static_cast<size_t>(level)]);
  });
  lt::AddFallingDifficulty(faults, difficulty, 0);
  // No word in more than the share of the levels: the levels past the limit fail, in level order.
  int limit = MostLevelsPerWord();
  std::vector<std::vector<std::string>> wordsOf;
  for (const std::set<std::string>& words : levelWords) wordsOf.emplace_back(words.begin(), words.end());
  lt::WordReuse reuse = lt::AddWordReuseFaults(faults, wordsOf, limit, "levels", "6 % of the levels");
  // A file past the last index is a level the game can never open: most likely a miscount.
  lt::CheckResult r = lt::ReportPacks("ws", root / "Data" / "WS", {{"", CommonWS::MAX_LEVEL}}, faults);
  double share = res.wordsTried > 0 ? 100.0 * static_cast<double>(res.wordsPlaced) / static_cast<double>(res.wordsTried) : 0;
  char pct[160];
  std::snprintf(pct, sizeof pct, ", placement %.2f%%, %zu words, the most used \"%s\" in %d levels (at most %d)", share,
                reuse.words, reuse.mostUsed.c_str(), reuse.mostUses, limit);
  r.details = pct;
  // The levels each theme holds, in the themes' order; a theme too small for any level holds none.
  std::map<std::string, int> perTheme;
  for (const std::set<std::string>& words : levelWords)
    if (!words.empty()) ++perTheme[wsthemes::ThemeOf(pools, {words.begin(), words.end()})];
  std::string themes, unused;
  for (const wsthemes::Theme& t : wsthemes::Themes()) {
    if (!perTheme.count(t.name)) unused += std::string(unused.empty() ? "" : ", ") + t.name;
    else themes += std::string(themes.empty() ? "" : ", ") + t.name + " " + std::to_string(perTheme[t.name]);
  }
  r.details += "\n  levels per theme: " + themes + "; no level: " + (unused.empty() ? "none" : unused);
  return r;
}
}  // namespace

leveltool::LevelTool LevelToolWS() {
  lt::LevelTool t;
  t.name = "ws";
  t.defaultOut = "Data/WS";
  t.generateOptions = {{"words", lt::OptionSpec::Kind::Path, "", "FILE (default modes/search/tools/ws-words.txt)"}};
  t.generate = GenerateWordSearch;
  t.check = CheckWordSearch;
  t.commands.push_back({"words",
                        "writes the themes' word pools modes/search/tools/ws-words.txt from SCOWL, WordNet and the "
                        "shared block list",
                        {{"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
                         {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                         {"blocklist", lt::OptionSpec::Kind::Path, "tools/leveltool/blocked-words.txt", "FILE"},
                         {"out", lt::OptionSpec::Kind::Path, "modes/search/tools/ws-words.txt", "FILE"}},
                        WriteWords});
  return t;
}
