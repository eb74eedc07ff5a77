// The digit-search series' level steps: levelgen cfs draws the numbers of each level, levelcheck cfs reads every
// level with the game's reader and runs the board's placement loop on it under many seeds.
//
// The series needs no raw material: each level is one line of 24 distinct numbers of 4 to 7 digits (no leading
// zero, none the reverse of another), comma-separated, without a line break at the end. The share of long
// numbers rises through the levels; a draw is kept only when the game's own placement loop places all 24 under
// each of 200 seeds within a few attempts, so no board keeps the player waiting.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "modes/search/CommonCFS.h"
#include "tools/leveltool/LevelTool.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

// --- Generation ---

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

std::vector<std::string> DrawSeriesLevel(lt::SplitMix& rng, const std::array<int, 4>& shape) {
  std::vector<std::string> nums;
  std::set<std::string> taken;
  for (size_t k = 0; k < shape.size(); ++k) {
    int len = CommonCFS::MIN_LEN + static_cast<int>(k);
    for (int m = 0; m < shape[k];) {
      std::string s(1, static_cast<char>('1' + rng.Below(9)));
      while (static_cast<int>(s.size()) < len) s.push_back(static_cast<char>('0' + rng.Below(10)));
      if (taken.count(s) || taken.count(Common::GetReverseStr(s))) continue;
      taken.insert(s);
      nums.push_back(std::move(s));
      ++m;
    }
  }
  // File order mixes the lengths, so the labels do not read as sorted.
  for (size_t k = nums.size(); k > 1; --k) std::swap(nums[k - 1], nums[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
  return nums;
}

int GenerateSeries(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  fs::create_directories(outDir);
  lt::SplitMix rng{seed};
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

// --- Checking ---

// Placement counts over every level and seed.
struct Counts {
  std::atomic<long long> boardsTried{0};
  std::atomic<long long> boardsPlaced{0};
  std::atomic<int> worstAttempts{0};  // the most placement attempts one board needed
};

constexpr int kSeeds = 200;

std::vector<std::string> CheckSeriesLevel(const fs::path& root, int level, Counts& res) {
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
    res.boardsTried += 1;
    if (used == 0 || used > kMostAttempts) {
      ++failedSeeds;
      continue;
    }
    for (int seen = res.worstAttempts; used > seen && !res.worstAttempts.compare_exchange_weak(seen, used);) {
    }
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
    res.boardsPlaced += 1;
  }
  if (failedSeeds > 0)
    faults.push_back("placement needs more than " + std::to_string(kMostAttempts) + " attempts under " +
                     std::to_string(failedSeeds) + " of " + std::to_string(kSeeds) + " seeds");
  return faults;
}

lt::CheckResult CheckSeries(const lt::CheckContext& ctx) {
  Counts res;
  auto faults = lt::CheckEach(CommonCFS::MAX_LEVEL, ctx.jobs,
                              [&](int level) { return CheckSeriesLevel(ctx.root, level, res); });
  lt::CheckResult r = lt::ReportPacks("cfs", ctx.root / "Data" / "CFS", {{"", CommonCFS::MAX_LEVEL}}, faults);
  double share =
      res.boardsTried > 0 ? 100.0 * static_cast<double>(res.boardsPlaced) / static_cast<double>(res.boardsTried) : 0;
  char text[80];
  std::snprintf(text, sizeof text, ", placement %.2f%%, at worst %d attempts", share, res.worstAttempts.load());
  r.details = text;
  return r;
}

}  // namespace

leveltool::LevelTool LevelToolCFS() {
  lt::LevelTool t;
  t.name = "cfs";
  t.defaultOut = "Data/CFS";
  t.generate = GenerateSeries;
  t.check = CheckSeries;
  return t;
}
