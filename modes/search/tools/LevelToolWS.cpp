// Word search's level steps: levelgen ws draws themed word lists, levelcheck ws reads every level with the
// game's reader and places it under many seeds.
//
// Word search ("ws") draws themed nouns from WordNet (package wordnet-base: index.noun and data.noun under
// /usr/share/wordnet): a lemma belongs to the theme of its most frequent sense (the lexicographer file of that
// synset: animals, foods, plants, artifacts, ...), and is kept only when it has been seen in WordNet's tagged
// corpus (a non-zero tagged-sense count) and is also a word of the SCOWL-based list of package wamerican
// (/usr/share/dict/american-english), lower case a-z, 3 to 10 letters with a vowel, neither a name nor a plural
// there, and not on the block list (tools/leveltool/BlockList.h).
// Each level is one theme: a difficulty line (0, 1, 2 rising through the levels) and 8 to 20 words, none equal
// to another or to another's reverse; a level is drawn again until the game's own placement hides every word
// under 200 seeds.
#include <algorithm>
#include <array>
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
#include "tools/leveltool/BlockList.h"
#include "tools/leveltool/LevelTool.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

// --- Word sources ---

// WordNet's lexicographer file numbers of the noun themes used for levels.
struct Theme {
  int lexFile;
  const char* name;
};
constexpr std::array<Theme, 8> kThemes{{{5, "animals"},
                                        {13, "food"},
                                        {6, "things"},
                                        {20, "plants"},
                                        {17, "nature"},
                                        {27, "materials"},
                                        {15, "places"},
                                        {8, "body"}}};

bool IsPlainWord(const std::string& w) {
  if (w.size() < 3 || w.size() > 10) return false;
  if (!std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
  // Abbreviations such as "mph" have no vowel.
  return w.find_first_of("aeiouy") != std::string::npos;
}

// A lemma that is also a name ("china" and "China", "august" and "August") reads as the name to most players,
// and a plural lemma ("parts", "glasses") as an inflection of a word the list already has.
bool IsAmbiguous(const std::string& w, const std::set<std::string>& common) {
  std::string capital = w;
  capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
  if (common.count(capital)) return true;
  if (w.size() > 3 && w.back() == 's' && w[w.size() - 2] != 's') {
    if (common.count(w.substr(0, w.size() - 1))) return true;
    if (w.size() > 4 && w.compare(w.size() - 2, 2, "es") == 0 && common.count(w.substr(0, w.size() - 2)))
      return true;
  }
  return false;
}

// theme lexFile -> words, in the order of index.noun (alphabetical), so the pools do not depend on hashing.
std::map<int, std::vector<std::string>> LoadPools(const fs::path& wordnet, const fs::path& dict) {
  std::set<std::string> common;
  {
    std::ifstream in(dict);
    if (!in) throw std::runtime_error("cannot read the word list " + dict.string());
    std::string line;
    while (std::getline(in, line)) common.insert(line);
  }
  std::map<std::string, int> lexOf;  // synset offset -> lexicographer file
  {
    std::ifstream in(wordnet / "data.noun");
    if (!in) throw std::runtime_error("cannot read " + (wordnet / "data.noun").string());
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream ls(line);
      std::string offset;
      int lex = 0;
      ls >> offset >> lex;
      lexOf[offset] = lex;
    }
  }
  std::set<int> wanted;
  for (const Theme& t : kThemes) wanted.insert(t.lexFile);
  std::map<int, std::vector<std::string>> pools;
  std::ifstream in(wordnet / "index.noun");
  if (!in) throw std::runtime_error("cannot read " + (wordnet / "index.noun").string());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ' ') continue;
    std::istringstream ls(line);
    std::string lemma, pos;
    int synsetCnt = 0, pCnt = 0;
    ls >> lemma >> pos >> synsetCnt >> pCnt;
    for (int k = 0; k < pCnt; ++k) {
      std::string sym;
      ls >> sym;
    }
    int senseCnt = 0, tagCnt = 0;
    std::string firstOffset;
    ls >> senseCnt >> tagCnt >> firstOffset;
    if (tagCnt < 1 || !IsPlainWord(lemma) || !common.count(lemma) || levels::BlockList().count(lemma) ||
        IsAmbiguous(lemma, common))
      continue;
    auto it = lexOf.find(firstOffset);
    if (it == lexOf.end() || !wanted.count(it->second)) continue;
    pools[it->second].push_back(lemma);
  }
  return pools;
}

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

std::vector<std::string> DrawLevel(lt::SplitMix& rng, const std::vector<std::string>& pool, const LevelShape& shape) {
  std::vector<std::string> fit;
  for (const auto& w : pool)
    if (w.size() >= shape.minLen && w.size() <= shape.maxLen && w != Common::GetReverseStr(w)) fit.push_back(w);
  std::vector<std::string> words;
  std::set<std::string> taken;
  int guard = 0, longOnes = 0;
  while (static_cast<int>(words.size()) < shape.wordCount && !fit.empty() && guard++ < 100000) {
    const std::string& w = fit[static_cast<size_t>(rng.Below(static_cast<int>(fit.size())))];
    if (taken.count(w) || taken.count(Common::GetReverseStr(w))) continue;
    if (w.size() > 8 && longOnes >= shape.maxLong) continue;
    longOnes += w.size() > 8 ? 1 : 0;
    taken.insert(w);
    words.push_back(w);
  }
  return words;
}

int GenerateWordSearch(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  auto pools = LoadPools(ctx.options.Path("wordnet"), ctx.options.Path("dict"));
  for (const Theme& t : kThemes) std::cerr << "theme " << t.name << ": " << pools[t.lexFile].size() << " words\n";
  fs::create_directories(outDir);
  lt::SplitMix rng{seed};
  const int count = CommonWS::MAX_LEVEL;
  for (int level = 0; level < count; ++level) {
    LevelShape shape = ShapeOf(level, count);
    const Theme& theme = kThemes[static_cast<size_t>(level) % kThemes.size()];
    std::vector<std::string> words;
    for (int attempt = 0;; ++attempt) {
      words = DrawLevel(rng, pools[theme.lexFile], shape);
      if (static_cast<int>(words.size()) == shape.wordCount && PlacesUnderAllSeeds(words)) break;
      if (attempt > 400) {
        std::cerr << "level " << level << ": no placeable draw of " << shape.wordCount << " " << theme.name
                  << " words\n";
        return 1;
      }
    }
    std::string text = std::to_string(shape.difficulty);
    for (const auto& w : words) text += "\n" + w;
    std::ofstream out(outDir / ("lst_" + std::to_string(level) + ".txt"), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << "cannot write level " << level << " into " << outDir << "\n";
      return 1;
    }
  }
  std::cout << "ws: wrote " << count << " levels into " << outDir.string() << "\n";
  return 0;
}

// --- Checking ---

// Placement counts over every level and seed.
struct Counts {
  std::atomic<long long> wordsTried{0};
  std::atomic<long long> wordsPlaced{0};
};

constexpr int kSeeds = 200;

// The faults of one level, empty when it is fine; its difficulty (-1 when unread) and placement counts go out.
std::vector<std::string> CheckWordSearchLevel(const fs::path& root, int level, int& difficulty, Counts& res) {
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
    if (levels::BlockList().count(low)) faults.push_back("\"" + w + "\" is on the block list");
    if (seen.count(Common::GetReverseStr(low))) faults.push_back("\"" + w + "\" is the reverse of another word");
    seen.insert(low);
  }
  if (lower && upper) faults.push_back("mixes letter cases");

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
  auto faults = lt::CheckEach(CommonWS::MAX_LEVEL, ctx.jobs, [&](int level) {
    return CheckWordSearchLevel(root, level, difficulty[static_cast<size_t>(level)], res);
  });
  // Compared with the level just before, so one stray level is one fault and not a fault on every later level.
  for (size_t level = 1; level < faults.size(); ++level) {
    int before = std::max(difficulty[level - 1], 0), now = difficulty[level];
    if (now >= 0 && now < before)
      faults[level].push_back("difficulty " + std::to_string(now) + " falls below the previous level's " +
                              std::to_string(before));
  }
  lt::CheckResult r = lt::Report("ws", "lst_", faults);
  // A file past the last index is a level the game can never open: most likely a miscount.
  r.failed += lt::CountStrayFiles(root / "Data" / "WS", "ws", "lst_", CommonWS::MAX_LEVEL);
  double share = res.wordsTried > 0 ? 100.0 * static_cast<double>(res.wordsPlaced) / static_cast<double>(res.wordsTried) : 0;
  char pct[48];
  std::snprintf(pct, sizeof pct, ", placement %.2f%%", share);
  r.details = pct;
  return r;
}
}  // namespace

leveltool::LevelTool LevelToolWS() {
  lt::LevelTool t;
  t.name = "ws";
  t.defaultOut = "Data/WS";
  t.generateOptions = {{"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
                       {"dict", lt::OptionSpec::Kind::Path, "/usr/share/dict/american-english", "FILE"}};
  t.generate = GenerateWordSearch;
  t.check = CheckWordSearch;
  return t;
}
