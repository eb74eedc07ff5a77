// levelgen: writes the level files of Data/ for a mode, deterministic from a seed. Levels are committed, so the
// word lists it reads are needed only to generate them (tools/levelgen/packages.txt; install with apt-get).
//
//   levelgen ws [--seed N] [--out DIR] [--wordnet DIR] [--dict FILE]
//   levelgen cfs [--seed N] [--out DIR]
//
// Word search ("ws") draws themed nouns from WordNet (package wordnet-base: index.noun and data.noun under
// /usr/share/wordnet): a lemma belongs to the theme of its most frequent sense (the lexicographer file of that
// synset: animals, foods, plants, artifacts, ...), and is kept only when it has been seen in WordNet's tagged
// corpus (a non-zero tagged-sense count) and is also a word of the SCOWL-based list of package wamerican
// (/usr/share/dict/american-english), lower case a-z, 3 to 10 letters with a vowel, neither a name nor a plural
// there, and not on the block list below.
// Each level is one theme: a difficulty line (0, 1, 2 rising through the levels) and 8 to 20 words, none equal
// to another or to another's reverse; a level is drawn again until the game's own placement hides every word
// under 200 seeds.
//
// The digit-search series ("cfs") needs no raw material: each level is one line of 24 distinct numbers of 4 to 7
// digits (no leading zero, none the reverse of another), comma-separated, without a line break at the end. The
// share of long numbers rises through the levels; a draw is kept only when the game's own placement loop places
// all 24 under each of 200 seeds within a few attempts, so no board keeps the player waiting.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/CommonWS.h"
#include "tools/levelgen/BlockList.h"

namespace fs = std::filesystem;

namespace {

// --- Deterministic draws (the same on every machine and standard library) ---

struct SplitMix {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // 0 <= r < n
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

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

std::string Reverse(const std::string& s) { return {s.rbegin(), s.rend()}; }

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

std::vector<std::string> DrawLevel(SplitMix& rng, const std::vector<std::string>& pool, const LevelShape& shape) {
  std::vector<std::string> fit;
  for (const auto& w : pool)
    if (w.size() >= shape.minLen && w.size() <= shape.maxLen && w != Reverse(w)) fit.push_back(w);
  std::vector<std::string> words;
  std::set<std::string> taken;
  int guard = 0, longOnes = 0;
  while (static_cast<int>(words.size()) < shape.wordCount && !fit.empty() && guard++ < 100000) {
    const std::string& w = fit[static_cast<size_t>(rng.Below(static_cast<int>(fit.size())))];
    if (taken.count(w) || taken.count(Reverse(w))) continue;
    if (w.size() > 8 && longOnes >= shape.maxLong) continue;
    longOnes += w.size() > 8 ? 1 : 0;
    taken.insert(w);
    words.push_back(w);
  }
  return words;
}

int GenerateWordSearch(uint64_t seed, const fs::path& outDir, const fs::path& wordnet, const fs::path& dict) {
  auto pools = LoadPools(wordnet, dict);
  for (const Theme& t : kThemes) std::cerr << "theme " << t.name << ": " << pools[t.lexFile].size() << " words\n";
  fs::create_directories(outDir);
  SplitMix rng{seed};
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

// --- Digit-search series ---

// How many numbers of 4, 5, 6 and 7 digits a level holds. The first levels lean on short numbers; the last ones
// hold twice as many long ones. The digit total stays where 12 x 12 leaves room for the loop to succeed at once.
std::array<int, 4> SeriesShapeOf(int level, int levelCount) {
  const std::array<int, 4> first{11, 8, 3, 2};
  const std::array<int, 4> last{6, 7, 6, 5};
  std::array<int, 4> out{};
  int span = std::max(1, levelCount - 1);
  int total = 0;
  for (size_t k = 1; k < 4; ++k) {
    out[k] = first[k] + ((last[k] - first[k]) * level + span / 2) / span;
    total += out[k];
  }
  out[0] = CommonCFS::NUM_COUNT - total;
  return out;
}

constexpr int kSeriesSeeds = 200;
// A level whose placement loop needs more attempts than this under some seed is drawn again.
constexpr int kSeriesWorstAttempts = 6;

// The worst number of attempts the game's placement needs under seeds 1..200; 0 when some seed exhausts the
// board's own bound.
int SeriesWorstAttempts(const std::vector<std::string>& nums) {
  int worst = 0;
  for (uint32_t seed = 1; seed <= kSeriesSeeds; ++seed) {
    eng::Random::Seed(seed);
    DigitGridCF grid;
    std::vector<NumStrCFS> entries;
    NumListCF placed;
    int used = CommonCFS::PlaceLevel(nums, grid, entries, placed, kSeriesWorstAttempts);
    if (used == 0) return 0;
    worst = std::max(worst, used);
  }
  return worst;
}

std::vector<std::string> DrawSeriesLevel(SplitMix& rng, const std::array<int, 4>& shape) {
  std::vector<std::string> nums;
  std::set<std::string> taken;
  for (size_t k = 0; k < shape.size(); ++k) {
    int len = CommonCFS::MIN_LEN + static_cast<int>(k);
    for (int m = 0; m < shape[k];) {
      std::string s(1, static_cast<char>('1' + rng.Below(9)));
      while (static_cast<int>(s.size()) < len) s.push_back(static_cast<char>('0' + rng.Below(10)));
      if (taken.count(s) || taken.count(Reverse(s))) continue;
      taken.insert(s);
      nums.push_back(std::move(s));
      ++m;
    }
  }
  // File order mixes the lengths, so the labels do not read as sorted.
  for (size_t k = nums.size(); k > 1; --k) std::swap(nums[k - 1], nums[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
  return nums;
}

int GenerateSeries(uint64_t seed, const fs::path& outDir) {
  fs::create_directories(outDir);
  SplitMix rng{seed};
  const int count = CommonCFS::MAX_LEVEL;
  int worstOverall = 0;
  for (int level = 0; level < count; ++level) {
    std::array<int, 4> shape = SeriesShapeOf(level, count);
    std::vector<std::string> nums;
    for (int attempt = 0;; ++attempt) {
      nums = DrawSeriesLevel(rng, shape);
      int worst = SeriesWorstAttempts(nums);
      if (worst > 0) {
        worstOverall = std::max(worstOverall, worst);
        break;
      }
      if (attempt > 200) {
        std::cerr << "level " << level << ": no draw places within " << kSeriesWorstAttempts << " attempts\n";
        return 1;
      }
    }
    std::string text;
    for (size_t k = 0; k < nums.size(); ++k) text += (k ? "," : "") + nums[k];
    std::ofstream out(outDir / ("lst_" + std::to_string(level) + ".txt"), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << "cannot write level " << level << " into " << outDir << "\n";
      return 1;
    }
  }
  std::cout << "cfs: wrote " << count << " levels into " << outDir.string() << ", placement needs at most "
            << worstOverall << " attempts\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  std::string mode = argc >= 2 ? argv[1] : "";
  if (mode != "ws" && mode != "cfs") {
    std::cerr << "usage: levelgen ws [--seed N] [--out DIR] [--wordnet DIR] [--dict FILE]\n"
                 "       levelgen cfs [--seed N] [--out DIR]\n";
    return 2;
  }
  uint64_t seed = 20261230;
  fs::path out = mode == "cfs" ? "Data/CFS" : "Data/WS";
  fs::path wordnet = "/usr/share/wordnet";
  fs::path dict = "/usr/share/dict/american-english";
  for (int k = 2; k + 1 < argc; k += 2) {
    std::string opt = argv[k];
    std::string val = argv[k + 1];
    if (opt == "--seed") {
      seed = std::stoull(val);
    } else if (opt == "--out") {
      out = val;
    } else if (opt == "--wordnet") {
      wordnet = val;
    } else if (opt == "--dict") {
      dict = val;
    } else {
      std::cerr << "unknown option " << opt << "\n";
      return 2;
    }
  }
  try {
    if (mode == "cfs") return GenerateSeries(seed, out);
    return GenerateWordSearch(seed, out, wordnet, dict);
  } catch (const std::exception& e) {
    std::cerr << "levelgen: " << e.what() << "\n";
    return 1;
  }
}
