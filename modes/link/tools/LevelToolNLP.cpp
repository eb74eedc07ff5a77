// Number link's level steps. levelgen nlp makes the five packs: each level a chain 1..N through every cell of a
// board of at most 10 x 10 (some with holes) by king moves, the first and last number shown, the other shown
// numbers cut down with the chain solver until the pack's share is reached (or, in the last packs, until none can
// go), every level proved to have one placement only, and each pack ordered by the difficulty the solver measures.
// levelcheck nlp reads every line with the game's own reader and proves it again.
//
// Files: Data/NLP/Pack<p>/lst_pack<p>.txt, 300 lines, one level a line, no line break after the last.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "modes/link/CommonNLP.h"
#include "modes/link/tools/ChainMakerNLP.h"
#include "modes/link/tools/ChainSolverNLP.h"
#include "tools/leveltool/LevelTool.h"

namespace fs = std::filesystem;
namespace lt = leveltool;
using namespace chainnlp;

namespace {

constexpr int kPacks = 5;
// Bounds every solve; the shipped levels need a small fraction of it (levelcheck reports the most one needed).
constexpr int kConflictLimit = 200000;
// The difficulty trend is checked over this many blocks of a pack: each block's mean at least the one before.
constexpr int kTrendBlocks = 6;

int LevelCount(int pack) { return Common::maxLevels[CommonNLP::MODE][static_cast<size_t>(pack)]; }

std::string FileOf(int pack) { return CommonNLP::LevelPath(pack); }

// --- Generation ---

int GeneratePacks(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  int jobs = lt::JobsOf(ctx.options);
  auto start = std::chrono::steady_clock::now();
  for (int pack = 0; pack < kPacks; ++pack) {
    int count = LevelCount(pack);
    std::vector<MadeLevelNLP> made(static_cast<size_t>(count));
    const PackPlanNLP& plan = PlanOf(pack);
    lt::ParallelFor(count, jobs, [&](int i) {
      lt::SplitMix rng{lt::SplitMix::Derive(seed, static_cast<uint64_t>(pack) * 100000u + static_cast<uint64_t>(i))};
      double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
      made[static_cast<size_t>(i)] = MakeLevel(plan, t, rng, kConflictLimit);
    });
    std::stable_sort(made.begin(), made.end(),
                     [](const MadeLevelNLP& a, const MadeLevelNLP& b) { return a.difficulty < b.difficulty; });
    std::string text;
    int shown = 0, cells = 0;
    double slowest = 0;
    for (size_t k = 0; k < made.size(); ++k) {
      const ChainPuzzleNLP& p = made[k].puzzle;
      if (k) text += '\n';
      text += CommonNLP::FormatLevelLine(p.chain, p.shown);
      shown += static_cast<int>(std::count(p.shown.begin(), p.shown.end(), true));
      cells += static_cast<int>(p.chain.size());
      slowest = std::max(slowest, made[k].proof.seconds);
    }
    fs::path file = outDir / CommonNLP::dirNames[static_cast<size_t>(pack)] / ("lst_pack" + std::to_string(pack) + ".txt");
    fs::create_directories(file.parent_path());
    if (!lt::WriteFile(file, text)) return 1;
    char line[200];
    std::snprintf(line, sizeof line, "nlp: pack %d: %d levels, %.1f%% of the numbers shown, difficulty %.2f to %.2f, slowest proof %.1f ms",
                  pack, count, 100.0 * shown / std::max(1, cells), made.front().difficulty, made.back().difficulty,
                  slowest * 1000.0);
    std::cout << line << std::endl;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "nlp: wrote " << kPacks << " packs into " << outDir.string() << " in " << static_cast<int>(seconds)
            << " s" << std::endl;
  return 0;
}

// --- Checking ---

struct LevelFacts {
  double difficulty = 0;
  double seconds = 0;
  long long conflicts = 0;
};

// The faults of one level; facts receive what its proof measured.
std::vector<std::string> CheckLevel(int pack, int level, LevelFacts& facts) {
  std::vector<std::string> faults;
  std::string fault;
  std::optional<LevelNLP> read = CommonNLP::ReadLevelNLP(FileOf(pack), level, &fault);
  if (!read) return {fault};
  const LevelNLP& l = *read;
  if (l.maxVal - 1 > CommonNLP::LINE_SLOTS)
    faults.push_back("needs " + std::to_string(l.maxVal - 1) + " link lines, the scene has " +
                     std::to_string(CommonNLP::LINE_SLOTS));
  ChainPuzzleNLP p = PuzzleOf(l);
  if (!p.shown.front() || !p.shown.back()) faults.push_back("the first or the last number is not shown");
  const PackPlanNLP& plan = PlanOf(pack);
  if (std::max(l.rows, l.cols) > plan.sideHi || std::min(l.rows, l.cols) < plan.sideLo)
    faults.push_back("a " + std::to_string(l.rows) + " x " + std::to_string(l.cols) + " board, outside the pack's " +
                     std::to_string(plan.sideLo) + " to " + std::to_string(plan.sideHi));
  ProofNLP proof = Prove(p, kConflictLimit);
  facts.seconds = proof.seconds;
  facts.conflicts = proof.conflicts;
  facts.difficulty = DifficultyOf(p, proof);
  if (!proof.decided) {
    faults.push_back("the solver's budget of " + std::to_string(kConflictLimit) + " conflicts ran out");
  } else if (!proof.solvable) {
    faults.push_back("no placement of the numbers forms a chain");
  } else if (!proof.unique) {
    faults.push_back("a second placement of the numbers forms a chain");
  } else if (plan.shareLast == 0.0 && plan.shareFirst == 0.0) {
    // The hardest pack keeps a minimal set: every shown number is needed.
    std::vector<int> spare = RemovableGivens(p, kConflictLimit);
    if (!spare.empty()) faults.push_back("shows " + std::to_string(spare.size()) + " numbers it could hide, " +
                                         std::to_string(spare.front()) + " first");
  }
  return faults;
}

// The pack's line count as the reader splits the file; a pack must have exactly its levels.
std::vector<std::string> CheckFile(const fs::path& root, int pack) {
  fs::path file = root / (FileOf(pack) + ".txt");
  std::optional<std::string> text = lt::ReadFile(file);
  if (!text) return {"missing file " + file.string()};
  int lines = static_cast<int>(Common::ReadAllLines(*text).size());
  if (lines != LevelCount(pack))
    return {"holds " + std::to_string(lines) + " lines, not " + std::to_string(LevelCount(pack)) +
            " (no line break after the last)"};
  return {};
}

lt::CheckResult CheckPacks(const lt::CheckContext& ctx) {
  lt::CheckResult total;
  double slowest = 0;
  std::string slowestAt;
  long long mostConflicts = 0;
  double proofSeconds = 0;
  int proofs = 0;
  for (int pack = 0; pack < kPacks; ++pack) {
    int count = LevelCount(pack);
    std::vector<LevelFacts> facts(static_cast<size_t>(count));
    auto faults = lt::CheckEach(count, ctx.jobs,
                                [&](int level) { return CheckLevel(pack, level, facts[static_cast<size_t>(level)]); });
    std::string name = "Pack" + std::to_string(pack) + "/lst_pack" + std::to_string(pack);
    for (const std::string& f : CheckFile(ctx.root, pack)) {
      std::cout << "nlp: " << name << ": " << f << std::endl;
      total.failed += 1;
    }
    // Difficulty rises through the pack: the mean of each block of levels is not below the one before.
    double previous = -1;
    for (int b = 0; b < kTrendBlocks; ++b) {
      int from = count * b / kTrendBlocks, to = count * (b + 1) / kTrendBlocks;
      double sum = 0;
      for (int k = from; k < to; ++k) sum += facts[static_cast<size_t>(k)].difficulty;
      double mean = to > from ? sum / (to - from) : 0;
      if (mean < previous) {
        char line[160];
        std::snprintf(line, sizeof line, "the levels %d to %d are easier on average (%.3f) than the ones before (%.3f)",
                      from, to - 1, mean, previous);
        std::cout << "nlp: " << name << ": " << line << std::endl;
        total.failed += 1;
      }
      previous = mean;
    }
    lt::CheckResult r = lt::Report("nlp", name + " level ", faults);
    total.levels += r.levels;
    total.failed += r.failed;
    for (int k = 0; k < count; ++k) {
      const LevelFacts& f = facts[static_cast<size_t>(k)];
      proofSeconds += f.seconds;
      ++proofs;
      mostConflicts = std::max(mostConflicts, f.conflicts);
      if (f.seconds > slowest) {
        slowest = f.seconds;
        slowestAt = name + " level " + std::to_string(k);
      }
    }
  }
  // Anything else under Data/NLP is a file the game never opens.
  std::error_code ec;
  fs::path dir = ctx.root / "Data" / "NLP";
  if (fs::is_directory(dir, ec))
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      fs::path rel = fs::relative(entry.path(), ctx.root);
      bool known = false;
      for (int pack = 0; pack < kPacks; ++pack) known = known || rel == fs::path(FileOf(pack) + ".txt");
      if (!known) {
        std::cout << "nlp: " << rel.string() << ": a file the game never opens" << std::endl;
        total.failed += 1;
      }
    }
  char details[200];
  std::snprintf(details, sizeof details, ", proofs %.2f ms on average, slowest %.1f ms (%s), at most %lld conflicts",
                proofs ? proofSeconds * 1000.0 / proofs : 0.0, slowest * 1000.0, slowestAt.c_str(), mostConflicts);
  total.details = details;
  return total;
}

// --- Commands ---

// levelgen nlp sample: a few levels of one pack made and measured, without writing anything.
int Sample(const lt::Options& o) {
  int pack = std::clamp(o.Count("pack"), 0, kPacks - 1);
  int count = std::max(1, o.Count("count"));
  uint64_t seed = o.Seed("seed");
  PackPlanNLP plan = PlanOf(pack);
  // A share in thousandths overrides the pack's (0: cut to a minimal set).
  if (!o.Text("share").empty()) plan.shareFirst = plan.shareLast = o.Count("share") / 1000.0;
  std::vector<MadeLevelNLP> made(static_cast<size_t>(count));
  lt::ParallelFor(count, lt::JobsOf(o), [&](int i) {
    lt::SplitMix rng{lt::SplitMix::Derive(seed, static_cast<uint64_t>(i))};
    made[static_cast<size_t>(i)] = MakeLevel(plan, count > 1 ? static_cast<double>(i) / (count - 1) : 0.0, rng,
                                             kConflictLimit);
  });
  for (const MadeLevelNLP& m : made) {
    int shown = static_cast<int>(std::count(m.puzzle.shown.begin(), m.puzzle.shown.end(), true));
    std::printf("%dx%d n=%d shown=%d conflicts=%lld propagated=%d/%d domains=%d proof=%.2fms difficulty=%.3f\n",
                m.puzzle.rows, m.puzzle.cols, static_cast<int>(m.puzzle.chain.size()), shown, m.proof.conflicts,
                m.proof.fixedByPropagation, m.proof.emptyCells, m.proof.domainSum, m.proof.seconds * 1000.0,
                m.difficulty);
  }
  return 0;
}

}  // namespace

leveltool::LevelTool LevelToolNLP() {
  lt::LevelTool t;
  t.name = "nlp";
  t.defaultOut = "Data/NLP";
  t.generate = GeneratePacks;
  t.check = CheckPacks;
  t.commands.push_back({"sample",
                        "makes and measures levels of one pack without writing them",
                        {{"pack", lt::OptionSpec::Kind::Count, "0", "P"},
                         {"count", lt::OptionSpec::Kind::Count, "20", "N"},
                         {"seed", lt::OptionSpec::Kind::Seed, "1", "N"},
                         {"share", lt::OptionSpec::Kind::Text, "", "PERMILLE"}},
                        Sample});
  return t;
}
