// The level tools' shared pieces: option values checked by kind, work spread over threads, the mode list's
// tools, and the two command lines refusing a bad option with one line and exit 2.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <set>
#include <string>
#include <sys/wait.h>

#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "tests/common/CommandKit.h"
#include "modes/ModeIndex.h"
#include "tools/leveltool/LevelTool.h"

namespace lt = leveltool;

namespace {

const std::vector<lt::OptionSpec> kSpecs = {{"seed", lt::OptionSpec::Kind::Seed, "7", "N"},
                                            {"out", lt::OptionSpec::Kind::Path, "Data/X", "DIR"},
                                            {"jobs", lt::OptionSpec::Kind::Count, "0", "N"}};

TEST(LevelToolOptions, ValuesAreCheckedByKind) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // "" when the line is fine
  } cases[] = {
      {{}, ""},
      {{"--seed", "18446744073709551615", "--out", "elsewhere"}, ""},
      {{"--seed", "abc"}, "option --seed: \"abc\" is not a seed (an unsigned integer)"},
      {{"--seed", "-1"}, "option --seed: \"-1\" is not a seed (an unsigned integer)"},
      {{"--seed", "18446744073709551616"}, "option --seed: \"18446744073709551616\" is not a seed"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--jobs", "2x"}, "option --jobs: \"2x\" is not a count (0 or more)"},
      {{"--out", ""}, "option --out: an empty value"},
      {{"--colour", "red"}, "unknown option --colour"},
      {{"--seed", "1", "--seed", "2"}, "option --seed given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = lt::Options::Parse(c.args, kSpecs, &error);
    SCOPED_TRACE(c.error);
    if (std::string(c.error).empty()) {
      ASSERT_TRUE(o.has_value()) << error;
    } else {
      EXPECT_FALSE(o.has_value());
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
  auto o = lt::Options::Parse({"--seed", "42", "board.txt"}, kSpecs, nullptr);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->Seed("seed"), 42u);
  EXPECT_EQ(o->Path("out"), "Data/X");
  EXPECT_EQ(o->Positional(), std::vector<std::string>{"board.txt"});
}

TEST(LevelToolWork, EveryIndexRunsOnceOnAnyNumberOfThreads) {
  for (int jobs : {1, 3, 16}) {
    std::vector<std::atomic<int>> runs(101);
    lt::ParallelFor(101, jobs, [&](int k) { ++runs[static_cast<size_t>(k)]; });
    for (auto& r : runs) EXPECT_EQ(r.load(), 1) << jobs << " jobs";
  }
}

TEST(LevelToolWork, ChecksDrawTheSameOnManyThreadsAsOnOne) {
  auto draw = [](int jobs) {
    auto faults = lt::CheckEach(40, jobs, [](int level) {
      return std::vector<std::string>{std::to_string(level) + ":" + std::to_string(eng::Random::Range(0, 1000000))};
    });
    return faults;
  };
  EXPECT_EQ(draw(1), draw(8));
}

// Items made in batches against a shared budget that only accept spends: every item is made and accepted once, a
// refused item comes back with its round raised, and the outcome is the same on any number of threads.
TEST(LevelToolWork, BatchesRetryRefusedItemsAndDoNotDependOnThreads) {
  auto run = [](int jobs, std::vector<int>& rounds, std::vector<int>& order) {
    int budget = 12;  // what accept spends: item k costs k % 4 + 1, refused when it would overspend
    std::vector<int> made(30, -1);
    bool ok = lt::MakeInBatches(
        30, 7, jobs, 50,
        [&](int k, int round) {
          // make reads the budget, which accept alone changes; it fails its first round on every fifth item.
          if (k % 5 == 0 && round == 0) return false;
          made[static_cast<size_t>(k)] = round * 1000 + budget;
          return true;
        },
        [&](int k) {
          int cost = k % 4 + 1;
          if (cost > budget) {
            budget += 3;  // the refused item waits for more budget
            return false;
          }
          budget -= cost;
          rounds[static_cast<size_t>(k)] = made[static_cast<size_t>(k)];
          order.push_back(k);
          return true;
        });
    return ok;
  };
  std::vector<int> rounds1(30, -1), order1, rounds8(30, -1), order8;
  ASSERT_TRUE(run(1, rounds1, order1));
  ASSERT_TRUE(run(8, rounds8, order8));
  EXPECT_EQ(rounds1, rounds8);
  EXPECT_EQ(order1, order8);
  std::vector<int> sorted = order1;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < 30; ++k) EXPECT_EQ(sorted[static_cast<size_t>(k)], k) << "each item accepted once";
  EXPECT_GE(rounds1[0], 1000) << "item 0 failed its first round";
  EXPECT_NE(order1, sorted) << "refused items come back after later ones";
  // An item that is never made stops the run.
  EXPECT_FALSE(lt::MakeInBatches(5, 2, 2, 3, [](int k, int) { return k != 3; }, [](int) { return true; }));
}

// Captures what a step prints on stdout.
struct Printed {
  Printed() { old = std::cout.rdbuf(out.rdbuf()); }
  ~Printed() { std::cout.rdbuf(old); }
  std::ostringstream out;
  std::streambuf* old;
};

TEST(LevelToolReport, PacksAreReportedUnderTheirFoldersWithTheirStrayFiles) {
  eng::testing::TempFolder dir;
  std::filesystem::create_directories(dir.path / "EASY");
  std::filesystem::create_directories(dir.path / "HARD");
  for (const char* f : {"EASY/lst_0.txt", "EASY/lst_2.txt", "HARD/lst_1.txt", "HARD/lst_01.txt", "lst_5.txt"})
    std::ofstream(dir.path / f) << "x";
  std::vector<std::vector<std::string>> faults = {{}, {"a", "b"}, {"c"}, {}, {}};
  Printed p;
  lt::CheckResult r = lt::ReportPacks("xx", dir.path, {{"EASY", 2}, {"HARD", 3}}, faults);
  EXPECT_EQ(r.levels, 5);
  EXPECT_EQ(r.failed, 4) << "two failed levels and two stray files";
  EXPECT_EQ(p.out.str(),
            "xx: EASY/lst_1: a\nxx: EASY/lst_1: b\n"
            "xx: lst_2.txt: not a level the game opens (indexes 0 to 1)\n"
            "xx: HARD/lst_0: c\n"
            "xx: lst_01.txt: not a level the game opens (indexes 0 to 2)\n");

  Printed q;
  lt::CheckResult one = lt::ReportPacks("yy", dir.path, {{"", 5}}, {{}, {}, {}, {"d"}, {}});
  EXPECT_EQ(one.levels, 5);
  EXPECT_EQ(one.failed, 2);
  EXPECT_EQ(q.out.str(), "yy: lst_3: d\nyy: lst_5.txt: not a level the game opens (indexes 0 to 4)\n");
}

TEST(LevelToolReport, AFallingDifficultyIsOneFaultOnTheLevelThatFalls) {
  // Runs of three: level 3 starts a run and is not compared with level 2; -1 is not measured.
  std::vector<int> difficulty = {5, 3, 4, 1, -1, 0, 7, 2, 9};
  std::vector<std::vector<std::string>> faults(difficulty.size());
  faults[1].push_back("own");
  lt::AddFallingDifficulty(faults, difficulty, 3);
  std::vector<std::vector<std::string>> want(difficulty.size());
  want[1] = {"own", "difficulty 3 falls below the previous level's 5"};
  want[7] = {"difficulty 2 falls below the previous level's 7"};
  EXPECT_EQ(faults, want);

  std::vector<std::vector<std::string>> whole(2);
  lt::AddFallingDifficulty(whole, std::vector<double>{2.5, 1.5}, 0, "the measured difficulty");
  EXPECT_EQ(whole[1], std::vector<std::string>{"the measured difficulty 1.500000 falls below the previous level's 2.500000"});
  // One run over the whole list: level 3 is compared with level 2 too.
  std::vector<std::vector<std::string>> oneRun(difficulty.size());
  lt::AddFallingDifficulty(oneRun, difficulty, 0);
  EXPECT_EQ(oneRun[3], std::vector<std::string>{"difficulty 1 falls below the previous level's 4"});
  EXPECT_EQ(oneRun[1], std::vector<std::string>{"difficulty 3 falls below the previous level's 5"});
}

TEST(LevelToolReport, WordsPastTheReuseLimitFaultTheLevelsThatGoOverIt) {
  // Limit 1: level 1 goes over it for both words; level 2 goes on over it for "cat" and has no fault of its own yet,
  // level 3 has one already, and "owl" stays within the limit.
  std::vector<std::vector<std::string>> words = {{"cat", "dog"}, {"cat", "dog"}, {"cat"}, {"cat", "owl"}};
  std::vector<std::vector<std::string>> faults(words.size());
  faults[3].push_back("own");
  lt::WordReuse reuse = lt::AddWordReuseFaults(faults, words, 1, "grids", "a share");
  std::vector<std::vector<std::string>> want(words.size());
  want[1] = {"\"cat\" is in 2 grids, more than 1 (a share)", "\"dog\" is in 2 grids, more than 1 (a share)"};
  want[2] = {"\"cat\" is in 3 grids, more than 1 (a share)"};
  want[3] = {"own"};
  EXPECT_EQ(faults, want);
  EXPECT_EQ(reuse.words, 3u);
  EXPECT_EQ(reuse.mostUsed, "cat");
  EXPECT_EQ(reuse.mostUses, 4);
}

TEST(LevelToolList, EveryModeOfTheListHasOneToolOfItsOwnName) {
  std::set<std::string> names;
  for (const lt::LevelTool& t : lt::AllLevelTools()) {
    EXPECT_FALSE(t.name.empty());
    EXPECT_TRUE(names.insert(t.name).second) << t.name;
    if (t.generate) {
      EXPECT_FALSE(t.defaultOut.empty()) << t.name;
    }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kModeListCount));
}

using commandkit::RunCommand;

TEST(LevelToolCommandLines, ABadOrMissingValueIsOneLineAndExit2) {
  struct Case {
    std::string command;
    const char* says;
  } cases[] = {
      {std::string(LEVELGEN_EXE) + " ws --seed abc", "levelgen ws: option --seed: \"abc\" is not a seed"},
      {std::string(LEVELGEN_EXE) + " cfs --seed", "levelgen cfs: option --seed needs a value"},
      {std::string(LEVELGEN_EXE) + " cfs --depth 3", "levelgen cfs: unknown option --depth"},
      {std::string(LEVELCHECK_EXE) + " --jobs many", "levelcheck: option --jobs: \"many\" is not a count"},
      {std::string(LEVELCHECK_EXE) + " --root", "levelcheck: option --root needs a value"},
      {std::string(LEVELCHECK_EXE) + " nosuchmode", "levelcheck: no level check for mode \"nosuchmode\""},
  };
  for (const Case& c : cases) {
    auto [status, out] = RunCommand(c.command);
    EXPECT_EQ(status, 2) << c.command;
    EXPECT_EQ(out.rfind(c.says, 0), 0u) << c.command << "\n" << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.command << "\n" << out;
  }
}

}  // namespace
