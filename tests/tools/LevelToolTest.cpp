// The level tools' shared pieces: option values checked by kind, work spread over threads, the mode list's
// tools, and the two command lines refusing a bad option with one line and exit 2.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

#include "engine/Random.h"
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

TEST(LevelToolList, EveryModeOfTheListHasOneToolOfItsOwnName) {
  std::set<std::string> names;
  for (const lt::LevelTool& t : lt::AllLevelTools()) {
    EXPECT_FALSE(t.name.empty());
    EXPECT_TRUE(names.insert(t.name).second) << t.name;
    if (t.generate) {
      EXPECT_FALSE(t.defaultOut.empty()) << t.name;
    }
  }
  EXPECT_EQ(names.size(), 8u);
}

// Runs a command line; its exit status and what it wrote.
std::pair<int, std::string> RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::array<char, 256> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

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
