// levelcheck: reads every shipped level of the named modes (all when none) with the game's own reader, checks
// the constraints each level must meet and runs the board's placement on it; one summary line per mode, and a
// non-zero exit when any level fails.
//
//   levelcheck [--root DIR] [MODE...]      modes: ws, cfs
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/CommonWS.h"
#include "tools/levelgen/BlockList.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSeeds = 200;

struct ModeResult {
  int levels = 0;
  int failed = 0;
  long long wordsTried = 0;
  long long wordsPlaced = 0;
  int worstAttempts = 0;  // the most placement attempts one board needed (digit-search series)
};

std::string Reverse(const std::string& s) { return {s.rbegin(), s.rend()}; }

// --- Word search ---

// The faults of one level, empty when it is fine; placement counts go into the result.
std::vector<std::string> CheckWordSearchLevel(const fs::path& root, int level, int& lastDifficulty, ModeResult& res) {
  std::vector<std::string> faults;
  std::string path = "Data/WS/lst_" + std::to_string(level);
  fs::path file = root / (path + ".txt");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    lastDifficulty = 0;
    return {"missing file " + file.string()};
  }
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) faults.push_back("ends with a line break");
  if (raw.find('\r') != std::string::npos) faults.push_back("holds a carriage return");

  int difficulty = 0;
  std::string fault;
  std::vector<std::string> words = CommonWS::GetLevelInfo(path, difficulty, &fault);
  if (!fault.empty()) {
    faults.push_back(fault);
    lastDifficulty = 0;
    return faults;
  }
  if (difficulty < 0 || difficulty > 2) faults.push_back("difficulty " + std::to_string(difficulty) + " is not 0, 1 or 2");
  // Compared with the level just before, so one stray level is one fault and not a fault on every later level.
  if (difficulty < lastDifficulty)
    faults.push_back("difficulty " + std::to_string(difficulty) + " falls below the previous level's " +
                     std::to_string(lastDifficulty));
  lastDifficulty = difficulty;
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
    if (seen.count(Reverse(low))) faults.push_back("\"" + w + "\" is the reverse of another word");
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

ModeResult CheckWordSearch(const fs::path& root) {
  ModeResult res;
  int lastDifficulty = 0;
  for (int level = 0; level < CommonWS::MAX_LEVEL; ++level) {
    ++res.levels;
    std::vector<std::string> faults = CheckWordSearchLevel(root, level, lastDifficulty, res);
    if (faults.empty()) continue;
    ++res.failed;
    for (const auto& f : faults) std::cout << "ws: lst_" << level << ": " << f << "\n";
  }
  // A file past the last index is a level the game can never open: most likely a miscount.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "Data" / "WS", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("lst_", 0) != 0 || entry.path().extension() != ".txt") continue;
    std::string num = name.substr(4, name.size() - 8);
    bool digits = !num.empty() && std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoi(num) >= CommonWS::MAX_LEVEL || std::to_string(std::stoi(num)) != num) {
      std::cout << "ws: " << name << ": not a level the game opens (indexes 0 to " << CommonWS::MAX_LEVEL - 1
                << ")\n";
      ++res.failed;
    }
  }
  return res;
}

// --- Digit-search series ---

// Level files the game cannot open: a name past the last index, or not a plain index at all.
int CountStrayFiles(const fs::path& dir, const std::string& mode, int levelCount) {
  int stray = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("lst_", 0) != 0 || entry.path().extension() != ".txt") continue;
    std::string num = name.substr(4, name.size() - 8);
    bool digits = !num.empty() && std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || num.size() > 6 || std::stoi(num) >= levelCount || std::to_string(std::stoi(num)) != num) {
      std::cout << mode << ": " << name << ": not a level the game opens (indexes 0 to " << levelCount - 1 << ")\n";
      ++stray;
    }
  }
  return stray;
}

std::vector<std::string> CheckSeriesLevel(const fs::path& root, int level, ModeResult& res) {
  std::vector<std::string> faults;
  std::string path = CommonCFS::DATA_PATH + std::to_string(level);
  fs::path file = root / (path + ".txt");
  std::ifstream in(file, std::ios::binary);
  if (!in) return {"missing file " + file.string()};
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (raw.find('\n') != std::string::npos || raw.find('\r') != std::string::npos)
    faults.push_back("holds a line break (one line, none at the end)");

  std::string fault;
  std::vector<std::string> nums = CommonCFS::LoadLevelNums(path, &fault);
  if (!fault.empty()) {
    faults.push_back(fault);
    return faults;
  }

  // The board's own steps under each seed. A level that needs many attempts keeps the player waiting on a
  // blank board and sits close to the board's bound: it fails as surely as one that exceeds it.
  constexpr int kMostAttempts = 20;
  int failedSeeds = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    eng::Random::Seed(seed);
    DigitGridCF grid;
    std::vector<NumStrCFS> entries;
    NumListCF placed;
    // Bounded just past the limit: a level that fails it fails whether or not the board's bound would be met.
    int used = CommonCFS::PlaceLevel(nums, grid, entries, placed, kMostAttempts + 1);
    res.wordsTried += 1;
    if (used == 0 || used > kMostAttempts) {
      ++failedSeeds;
      continue;
    }
    res.worstAttempts = std::max(res.worstAttempts, used);
    // What the board will show must be what the level says: every number on its own window, read in order.
    bool consistent = placed.size() == nums.size();
    for (const NumStrCFS& e : entries) {
      if (!e.lst || e.lst->size() != e.str.size()) {
        consistent = false;
        break;
      }
      for (size_t k = 0; k < e.str.size(); ++k) {
        const Coord& c = (*e.lst)[k];
        consistent = consistent && grid[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].letter == e.str.substr(k, 1);
      }
    }
    if (!consistent) {
      faults.push_back("seed " + std::to_string(seed) + ": a placed number does not read from its cells");
      break;
    }
    res.wordsPlaced += 1;
  }
  if (failedSeeds > 0)
    faults.push_back("placement needs more than " + std::to_string(kMostAttempts) + " attempts under " +
                     std::to_string(failedSeeds) + " of " + std::to_string(kSeeds) + " seeds");
  return faults;
}

ModeResult CheckSeries(const fs::path& root) {
  ModeResult res;
  for (int level = 0; level < CommonCFS::MAX_LEVEL; ++level) {
    ++res.levels;
    std::vector<std::string> faults = CheckSeriesLevel(root, level, res);
    if (faults.empty()) continue;
    ++res.failed;
    for (const auto& f : faults) std::cout << "cfs: lst_" << level << ": " << f << "\n";
  }
  res.failed += CountStrayFiles(root / "Data" / "CFS", "cfs", CommonCFS::MAX_LEVEL);
  return res;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  fs::path root = PUZZLES_SOURCE_DIR;
  std::vector<std::string> modes;
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    if (a == "--root" && k + 1 < argc) {
      root = argv[++k];
    } else {
      modes.push_back(a);
    }
  }
  const std::vector<std::string> known{"ws", "cfs"};
  if (modes.empty()) modes = known;
  eng::Resources::SetRoot(root);

  int status = 0;
  for (const std::string& m : modes) {
    if (std::find(known.begin(), known.end(), m) == known.end()) {
      std::cout << m << ": no level check for this mode (known: ws, cfs)\n";
      status = 1;
      continue;
    }
    ModeResult r = m == "cfs" ? CheckSeries(root) : CheckWordSearch(root);
    double share = r.wordsTried > 0 ? 100.0 * static_cast<double>(r.wordsPlaced) / static_cast<double>(r.wordsTried) : 0;
    char pct[32];
    std::snprintf(pct, sizeof pct, "%.2f", share);
    std::cout << m << ": " << r.levels << " levels, " << r.failed << " failed, placement " << pct << "%";
    if (m == "cfs") std::cout << ", at worst " << r.worstAttempts << " attempts";
    std::cout << "\n";
    if (r.failed > 0) status = 1;
  }
  return status;
}
