// The colour-knot level steps: levelgen zb makes the 55 level files of Data/ZB (11 size sets, 5 packs, 200 levels
// each), levelcheck zb reads every level with the game's reader and checks its rules, its one solution, its
// shape against every other level and the rise of its difficulty, and levelgen zb solve solves a board of knots.
//
// Levels of one board side are drawn together: covers by paths that never touch themselves (LevelGenZB.h),
// each kept once the solver proves it has one solution and no level before it is its image under rotation or
// reflection; then sorted by the solver's difficulty and dealt out to the files of that side, so that every file
// rises from its first line to its last and the packs of a fixed size rise from pack 0 to pack 4.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "modes/link/CommonZB.h"
#include "modes/link/tools/LevelGenZB.h"
#include "modes/link/tools/PathSolverZB.h"
#include "tools/leveltool/LevelTool.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

// --- The size sets ---

constexpr int kSets = CommonZB::SIZE_COUNT;
constexpr int kPacks = Common::PACK_COUNT;
constexpr int kLevels = CommonZB::MAX_LEVELS;

// The first four sets give pack p boards one side longer than pack p - 1, from 5 + set; the others keep one side.
int SideOf(int set, int pack) { return set < 4 ? 5 + set + pack : set + 2; }
bool IsFixed(int set) { return set >= 4; }

const std::string& SetName(int set) { return CommonZB::gameSizeNames[static_cast<size_t>(set)]; }
std::string FileName(int set, int pack) { return "f_" + SetName(set) + "_" + std::to_string(pack); }
std::string ResourcePath(int set, int pack) { return "Data/ZB/" + SetName(set) + "/" + FileName(set, pack); }

struct Slot {
  int set;
  int pack;
};

// The files of one side, in set order; a fixed set's five packs come together.
std::vector<Slot> SlotsOfSide(int side) {
  std::vector<Slot> out;
  for (int set = 0; set < kSets; ++set)
    for (int pack = 0; pack < kPacks; ++pack)
      if (SideOf(set, pack) == side) out.push_back({set, pack});
  return out;
}

// --- Generation ---

bool Easier(const levelzb::Candidate& a, const levelzb::Candidate& b) {
  if (a.difficulty.score != b.difficulty.score) return a.difficulty.score < b.difficulty.score;
  return a.key < b.key;
}

// need levels of one side, none the image of another, drawn in batches over the cores; in seed order, so that
// the result does not depend on the number of threads.
std::vector<levelzb::Candidate> DrawSide(int side, int need, uint64_t seed, int jobs, long& drawn, long& twins) {
  std::vector<levelzb::Candidate> kept;
  std::set<std::string> keys;
  long next = 0;
  while (static_cast<int>(kept.size()) < need) {
    int batch = std::max(64, (need - static_cast<int>(kept.size())) * 11 / 10);
    std::vector<levelzb::Candidate> made(static_cast<size_t>(batch));
    lt::ParallelFor(batch, jobs, [&](int k) {
      made[static_cast<size_t>(k)] =
          levelzb::MakeLevel(side, side, lt::SplitMix::Derive(seed, static_cast<uint64_t>(side) * 10000000ull +
                                                                      static_cast<uint64_t>(next + k)));
    });
    next += batch;
    drawn += batch;
    for (auto& c : made) {
      if (static_cast<int>(kept.size()) == need) break;
      if (!keys.insert(c.key).second) {
        ++twins;
        continue;
      }
      kept.push_back(std::move(c));
    }
  }
  std::sort(kept.begin(), kept.end(), Easier);
  return kept;
}

// Deals the sorted levels of a side to its files: in each run of as many levels as the side's share of the files
// (five for a fixed set, one for each range pack), a turning order, so that every file takes easy and hard
// levels alike and stays sorted. A fixed set's 1000 then go to its packs by difficulty, easiest to pack 0.
std::map<std::pair<int, int>, std::vector<const levelzb::Candidate*>> Deal(const std::vector<levelzb::Candidate>& sorted,
                                                                         const std::vector<Slot>& slots) {
  std::vector<int> shares;  // per share, the set it feeds (-1 - set for a fixed set's pool)
  for (const Slot& s : slots) shares.push_back(IsFixed(s.set) ? -1 - s.set : s.set * kPacks + s.pack);
  std::map<int, std::vector<const levelzb::Candidate*>> byShare;
  size_t g = shares.size();
  for (size_t k = 0; k < sorted.size(); ++k) {
    size_t run = k / g, at = k % g;
    byShare[shares[(at + run) % g]].push_back(&sorted[k]);
  }
  std::map<std::pair<int, int>, std::vector<const levelzb::Candidate*>> out;
  for (auto& [share, list] : byShare) {
    if (share >= 0) {
      out[{share / kPacks, share % kPacks}] = list;
      continue;
    }
    int set = -1 - share;
    for (int pack = 0; pack < kPacks; ++pack)
      out[{set, pack}].assign(list.begin() + pack * kLevels, list.begin() + (pack + 1) * kLevels);
  }
  return out;
}

int GenerateZB(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  int jobs = lt::JobsOf(ctx.options);
  auto start = std::chrono::steady_clock::now();
  for (int side = 5; side <= CommonZB::MAX_SIDE; ++side) {
    std::vector<Slot> slots = SlotsOfSide(side);
    int need = static_cast<int>(slots.size()) * kLevels;
    long drawn = 0, twins = 0;
    auto t0 = std::chrono::steady_clock::now();
    std::vector<levelzb::Candidate> sorted = DrawSide(side, need, seed, jobs, drawn, twins);
    for (auto& [slot, list] : Deal(sorted, slots)) {
      std::string text;
      for (size_t l = 0; l < list.size(); ++l) text += (l ? "\n" : "") + levelzb::LevelLine(list[l]->paths);
      if (!lt::WriteFile(outDir / SetName(slot.first) / (FileName(slot.first, slot.second) + ".txt"), text)) return 1;
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cerr << "zb: " << side << "x" << side << ": " << need << " levels in " << slots.size() << " files, "
              << drawn << " drawn, " << twins << " images of others, " << s << " s\n";
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "zb: wrote " << kSets * kPacks << " files of " << kLevels << " levels into " << outDir.string()
            << " in " << s << " s on " << jobs << " threads\n";
  return 0;
}

// --- Checking ---

struct LevelFacts {
  bool read = false;
  int score = 0;
  double ms = 0;
  std::string key;
};

lt::CheckResult CheckZB(const lt::CheckContext& ctx) {
  lt::CheckResult result;
  // Every file's lines through the game's loader, and the faults of the files themselves.
  std::vector<std::vector<std::string>> lines(kSets * kPacks);
  std::vector<std::string> fileFaults;
  for (int set = 0; set < kSets; ++set) {
    for (int pack = 0; pack < kPacks; ++pack) {
      std::string path = ResourcePath(set, pack);
      auto& l = lines[static_cast<size_t>(set * kPacks + pack)];
      std::string fault;
      l = CommonZB::LoadLevelLines(path, &fault);
      if (!fault.empty()) {
        fileFaults.push_back(path + ": " + fault);
        l.clear();
        continue;
      }
      std::optional<std::string> raw = lt::ReadFile(ctx.root / (path + ".txt"));
      if (raw && !raw->empty() && (raw->back() == '\n' || raw->back() == '\r'))
        fileFaults.push_back(path + ": ends with a line break");
      if (raw && raw->find('\r') != std::string::npos) fileFaults.push_back(path + ": holds a carriage return");
      if (static_cast<int>(l.size()) != kLevels)
        fileFaults.push_back(path + ": " + std::to_string(l.size()) + " lines, not " + std::to_string(kLevels));
      l.resize(std::min<size_t>(l.size(), kLevels));
    }
    result.failed += lt::CountStrayFiles(ctx.root / "Data" / "ZB" / SetName(set), "zb", "f_" + SetName(set) + "_", kPacks);
  }

  // A folder of no size set holds levels the game never opens.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ctx.root / "Data" / "ZB", ec)) {
    std::string name = entry.path().filename().string();
    if (std::find(CommonZB::gameSizeNames.begin(), CommonZB::gameSizeNames.end(), name) == CommonZB::gameSizeNames.end())
      fileFaults.push_back("Data/ZB/" + name + ": not a size set the game opens");
  }

  // Each level on its own, over the cores: the reader, the rules, the solver.
  const int total = kSets * kPacks * kLevels;
  std::vector<LevelFacts> facts(static_cast<size_t>(total));
  auto faults = lt::CheckEach(total, ctx.jobs, [&](int index) {
    std::vector<std::string> out;
    int file = index / kLevels, line = index % kLevels;
    const auto& l = lines[static_cast<size_t>(file)];
    if (line >= static_cast<int>(l.size())) return out;  // a missing line is the file's fault
    int set = file / kPacks, pack = file % kPacks, side = SideOf(set, pack);
    LevelZB level;
    std::string fault;
    if (!CommonZB::ParseLevelLine(l[static_cast<size_t>(line)], level, fault)) return std::vector<std::string>{fault};
    if (level.rows != side || level.cols != side)
      out.push_back("a " + std::to_string(level.rows) + " x " + std::to_string(level.cols) + " board, not " +
                    std::to_string(side) + " x " + std::to_string(side));
    for (std::string& f : levelzb::LevelFaults(level.rows, level.cols, level.paths)) out.push_back(std::move(f));
    if (!out.empty()) return out;
    levelzb::Difficulty d = levelzb::Measure(level.rows, level.cols, level.paths);
    if (d.solutions != 1) out.push_back("the knots have a second solution");
    LevelFacts& f = facts[static_cast<size_t>(index)];
    f.read = true;
    f.score = d.score;
    f.ms = d.ms;
    f.key = levelzb::ShapeKey(level.rows, level.cols, level.paths);
    return out;
  });

  // Across levels: no level the image of another of its side, and the difficulty rising.
  std::map<std::pair<int, std::string>, int> firstOf;
  for (int index = 0; index < total; ++index) {
    const LevelFacts& f = facts[static_cast<size_t>(index)];
    if (!f.read) continue;
    int file = index / kLevels;
    auto [it, fresh] = firstOf.insert({{SideOf(file / kPacks, file % kPacks), f.key}, index});
    if (!fresh) {
      int other = it->second;
      faults[static_cast<size_t>(index)].push_back(
          "the same knots as " + ResourcePath(other / kLevels / kPacks, other / kLevels % kPacks) + " line " +
          std::to_string(other % kLevels + 1) + " under a rotation or reflection");
    }
    if (index % kLevels > 0 && facts[static_cast<size_t>(index - 1)].read &&
        f.score < facts[static_cast<size_t>(index - 1)].score)
      faults[static_cast<size_t>(index)].push_back("difficulty " + std::to_string(f.score) +
                                                   " falls below the line before's " +
                                                   std::to_string(facts[static_cast<size_t>(index - 1)].score));
  }
  for (int set = 0; set < kSets; ++set) {
    double before = -1;
    for (int pack = 0; pack < kPacks; ++pack) {
      const LevelFacts* first = &facts[static_cast<size_t>((set * kPacks + pack) * kLevels)];
      double sum = 0;
      int n = 0;
      for (int l = 0; l < kLevels; ++l)
        if (first[l].read) {
          sum += first[l].score;
          ++n;
        }
      if (n == 0) continue;
      double mean = sum / n;
      // A fixed size's packs follow each other in difficulty; the range sets' packs grow in size.
      if (IsFixed(set) && pack > 0 && first[0].read && first[-1].read && first[0].score < first[-1].score)
        fileFaults.push_back(ResourcePath(set, pack) + ": starts easier than the last level of the pack before");
      if (mean < before)
        fileFaults.push_back(ResourcePath(set, pack) + ": easier on average than the pack before");
      before = mean;
    }
  }

  for (const std::string& f : fileFaults) std::cout << "zb: " << f << "\n";
  result.failed += static_cast<int>(fileFaults.size());
  int slowest = -1;
  double timeSum = 0;
  int measured = 0;
  for (int index = 0; index < total; ++index) {
    const LevelFacts& f = facts[static_cast<size_t>(index)];
    if (f.read) {
      timeSum += f.ms;
      ++measured;
      if (slowest < 0 || f.ms > facts[static_cast<size_t>(slowest)].ms) slowest = index;
    }
    const auto& list = faults[static_cast<size_t>(index)];
    int file = index / kLevels;
    if (index % kLevels < static_cast<int>(lines[static_cast<size_t>(file)].size())) ++result.levels;
    if (list.empty()) continue;
    ++result.failed;
    for (const std::string& fault : list)
      std::cout << "zb: " << ResourcePath(file / kPacks, file % kPacks) << " line " << index % kLevels + 1 << ": "
                << fault << "\n";
  }
  if (slowest >= 0) {
    char text[200];
    std::snprintf(text, sizeof text, ", solver %.1f ms a level on average, slowest %.1f ms (%s line %d)",
                  timeSum / measured, facts[static_cast<size_t>(slowest)].ms,
                  ResourcePath(slowest / kLevels / kPacks, slowest / kLevels % kPacks).c_str(), slowest % kLevels + 1);
    result.details = text;
  }
  return result;
}

// --- Solving a board of knots ---

int SolveBoard(const lt::Options& o) {
  if (o.Positional().size() != 1) {
    std::cerr << "levelgen zb solve: give one board file\n";
    return 2;
  }
  const std::string& file = o.Positional().front();
  std::optional<std::string> text = lt::ReadFile(file);
  if (!text) {
    std::cerr << "levelgen zb solve: cannot read " << file << "\n";
    return 2;
  }
  std::string fault;
  KnotBoardZB board = ParseKnotBoardZB(*text, fault);
  if (!fault.empty()) {
    std::cerr << "levelgen zb solve: " << file << ": " << fault << "\n";
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  CountResultZB r = CountSolutionsZB(board);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::cout << "solution: " << (r.count > 0 ? levelzb::LevelLine(r.first) : "none") << "\n";
  std::cout << "solutions: " << (r.count >= 2 ? "2 or more" : std::to_string(r.count)) << "\n";
  char line[160];
  std::snprintf(line, sizeof line, "time: %.1f ms (%dx%d, %zu pairs, %lld conflicts, %d solver calls)\n", ms,
                board.rows, board.cols, board.knots.size(), static_cast<long long>(r.stats.conflicts), r.stats.solves);
  std::cout << line;
  return r.count == 1 ? 0 : 1;
}

// --- Boards of knots alone for the solver's benchmark ---

// count boards of knots alone, side x side, from the generator's covers of fewest to most paths, none the image of
// another; each block opens with a comment line of its pair count and its number of solutions, counted with the
// plain ring cuts (an answer the faster cuts must repeat), then the board, then a blank line.
int WriteBoards(const lt::Options& o) {
  const int side = o.Count("side"), fewest = o.Count("fewest"), most = o.Count("most"), count = o.Count("count");
  if (side < 3 || side > CommonZB::MAX_SIDE || fewest < 1 || most < fewest || most > levelzb::kMaxPaths) {
    std::cerr << "levelgen zb boards: --side 3 to " << CommonZB::MAX_SIDE << ", 1 <= --fewest <= --most <= "
              << levelzb::kMaxPaths << "\n";
    return 2;
  }
  lt::SplitMix rng{o.Seed("seed")};
  std::set<std::string> keys;
  std::string text;
  for (int made = 0, tries = 0; made < count; ++tries) {
    if (tries > 1000 * std::max(count, 1)) {
      std::cerr << "levelgen zb boards: the covers ran out after " << made << " boards\n";
      return 1;
    }
    PathsZB paths;
    int target = fewest + rng.Below(most - fewest + 1);
    if (!levelzb::RandomCover(side, side, target, rng, paths)) continue;
    if (static_cast<int>(paths.size()) < fewest || static_cast<int>(paths.size()) > most) continue;
    if (!keys.insert(levelzb::ShapeKey(side, side, paths)).second) continue;
    KnotBoardZB board = KnotBoardZB::FromPaths(side, side, paths);
    text += KnotFixtureTextZB({board, CountSolutionsZB(board, PathSolverModeZB::Measure).count});
    ++made;
  }
  if (!lt::WriteFile(o.Path("out"), text)) return 1;
  std::cerr << "zb boards: " << count << " boards of " << side << "x" << side << " into " << o.Path("out").string()
            << "\n";
  return 0;
}

}  // namespace

leveltool::LevelTool LevelToolZB() {
  lt::LevelTool t;
  t.name = "zb";
  t.defaultOut = "Data/ZB";
  t.generate = GenerateZB;
  t.check = CheckZB;
  t.commands.push_back({"solve",
                        "FILE: solves a board of knots (one row a line, a letter per pair, '.' empty); prints the "
                        "solution as a level line, the number of solutions (0, 1, 2 or more) and the time; exit 0 "
                        "when there is exactly one",
                        {},
                        SolveBoard});
  t.commands.push_back({"boards",
                        "writes boards of knots alone from the generator's covers, each with its pair count and number "
                        "of solutions: the solver's benchmark fixture modes/link/bench/knots-12x12.txt",
                        {{"side", lt::OptionSpec::Kind::Count, "12", "N"},
                         {"fewest", lt::OptionSpec::Kind::Count, "6", "N (pairs)"},
                         {"most", lt::OptionSpec::Kind::Count, "9", "N (pairs)"},
                         {"count", lt::OptionSpec::Kind::Count, "50", "N"},
                         {"seed", lt::OptionSpec::Kind::Seed, "20261230", "N"},
                         {"out", lt::OptionSpec::Kind::Path, "modes/link/bench/knots-12x12.txt", "FILE"}},
                        WriteBoards});
  return t;
}
