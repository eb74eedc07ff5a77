// The colour-knot level steps: levelcheck zb finds each kind of fault in a level file of a temp resource root,
// levelgen zb solve reads a board of knots and answers with the solution, the count and its exit status, and
// levelgen zb boards writes counted boards of knots alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/link/CommonZB.h"
#include "modes/link/tools/LevelGenZB.h"
#include "modes/link/tools/PathSolverZB.h"
#include "tools/leveltool/LevelTool.h"

namespace {

namespace fs = std::filesystem;

const leveltool::LevelTool& ZB() {
  for (const leveltool::LevelTool& t : leveltool::AllLevelTools())
    if (t.name == "zb") return t;
  throw std::runtime_error("no zb level tool");
}

std::vector<std::string> ShippedLines(const std::string& file) {
  std::ifstream in(eng::testing::Harness::SourceDir() / "Data" / "ZB" / (file + ".txt"), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

void Write(const fs::path& file, const std::vector<std::string>& lines) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  for (size_t k = 0; k < lines.size(); ++k) out << (k ? "\n" : "") << lines[k];
}

// The level line read backwards cell by cell and mirrored left to right: the same knots under a reflection.
std::string Mirrored(const std::string& line, int side) {
  LevelZB level;
  std::string fault;
  CommonZB::ParseLevelLine(line, level, fault);
  for (auto& p : level.paths)
    for (CellPos& c : p) c.j = side - 1 - c.j;
  return levelzb::LevelLine(level.paths);
}

TEST(LevelToolZB, TheCheckNamesEachFaultOfALevelFile) {
  fs::path root = eng::testing::Harness::MakeTempDir("zb_check");
  std::vector<std::string> lines = ShippedLines("6x6/f_6x6_0");
  ASSERT_EQ(lines.size(), 200u);
  lines[10] = Mirrored(lines[3], 6);                          // the image of another level
  std::swap(lines[50], lines[199]);                           // a hard level early, an easy one last
  // A cover that keeps every rule but whose knots have a second solution.
  leveltool::SplitMix rng{3};
  for (PathsZB paths; lines[120] == ShippedLines("6x6/f_6x6_0")[120];)
    if (levelzb::RandomCover(6, 6, 5, rng, paths) && levelzb::LevelFaults(6, 6, paths).empty() &&
        !ProveUniqueZB(6, 6, paths))
      lines[120] = levelzb::LevelLine(paths);
  lines[121] = "0-0,0-1,1-1,1-0,2-0,2-1,2-2,2-3,2-4,2-5|0-2,0-3,0-4,0-5,1-5,1-4,1-3,1-2|3-0,3-1,3-2,3-3,3-4,3-5|"
               "4-0,4-1,4-2,4-3,4-4,4-5|5-0,5-1,5-2,5-3,5-4,5-5";  // the first path touches itself
  lines[122] = "0-0,0-1|0-2,0-3";                                  // a 1 x 4 board in a 6 x 6 set
  Write(root / "Data" / "ZB" / "6x6" / "f_6x6_0.txt", lines);
  Write(root / "Data" / "ZB" / "6x6" / "f_6x6_9.txt", {lines[0]});  // a file the game never opens
  Write(root / "Data" / "ZB" / "13x13" / "f_13x13_0.txt", {lines[0]});
  eng::Resources::SetRoot(root);

  ::testing::internal::CaptureStdout();
  leveltool::CheckResult r = ZB().check({root, 2});
  std::string out = ::testing::internal::GetCapturedStdout();
  eng::Resources::SetRoot(eng::testing::Harness::SourceDir());
  fs::remove_all(root);

  EXPECT_EQ(r.levels, 200);
  const char* expected[] = {
      "Data/ZB/6x6/f_6x6_0 line 11: the same knots as Data/ZB/6x6/f_6x6_0 line 4 under a rotation or reflection",
      "Data/ZB/6x6/f_6x6_0 line 52: difficulty",
      "Data/ZB/6x6/f_6x6_0 line 200: difficulty",
      "Data/ZB/6x6/f_6x6_0 line 122: path 1 touches itself",
      "Data/ZB/6x6/f_6x6_0 line 123: a 1 x 4 board, not 6 x 6",
      "f_6x6_9.txt: not a level the game opens",
      "Data/ZB/13x13: not a size set the game opens",
      "Data/ZB/6x6/f_6x6_1: the file is missing",
      "Data/ZB/12x12/f_12x12_4: the file is missing",
  };
  for (const char* e : expected) EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out.substr(0, 2000);
  EXPECT_NE(out.find("f_6x6_0 line 121: the knots have a second solution"), std::string::npos) << out.substr(0, 2000);
  EXPECT_GE(r.failed, 6 + 54);
  EXPECT_NE(r.details.find("slowest"), std::string::npos);
}

struct SolveCase {
  const char* name;
  const char* board;
  int status;
  const char* solutions;
};

void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class LevelToolZBSolve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LevelToolZBSolve, PrintsTheSolutionTheCountAndTheTime) {
  const SolveCase& c = GetParam();
  fs::path dir = eng::testing::Harness::MakeTempDir("zb_solve");
  fs::path file = dir / "board.txt";
  std::ofstream(file, std::ios::binary) << c.board;
  const leveltool::Command* solve = nullptr;
  for (const auto& cmd : ZB().commands)
    if (cmd.name == "solve") solve = &cmd;
  ASSERT_NE(solve, nullptr);
  std::string error;
  auto options = leveltool::Options::Parse({file.string()}, solve->options, &error);
  ASSERT_TRUE(options) << error;
  ::testing::internal::CaptureStdout();
  int status = solve->run(*options);
  std::string out = ::testing::internal::GetCapturedStdout();
  fs::remove_all(dir);
  EXPECT_EQ(status, c.status);
  if (c.status == 2) return;
  EXPECT_NE(out.find(std::string("solutions: ") + c.solutions + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("time: "), std::string::npos) << out;
  if (std::string(c.solutions) == "0") {
    EXPECT_NE(out.find("solution: none"), std::string::npos) << out;
  } else {
    // The solution line reads back as a level of the board.
    size_t at = out.find("solution: ") + 10;
    LevelZB level;
    std::string fault;
    EXPECT_TRUE(CommonZB::ParseLevelLine(out.substr(at, out.find('\n', at) - at), level, fault)) << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, LevelToolZBSolve,
                         ::testing::Values(SolveCase{"one", "AB\nAB\n", 0, "1"},
                                           SolveCase{"two_or_more", "A..\n...\n..A\n", 1, "2 or more"},
                                           SolveCase{"none", "A.B\n...\nB.A\n", 1, "0"},
                                           SolveCase{"malformed", "A.\nA\n", 2, ""}),
                         [](const ::testing::TestParamInfo<SolveCase>& i) { return std::string(i.param.name); });

// levelgen zb boards: boards of knots alone from the generator's covers, of the side and pair counts asked for,
// none the image of another, each with the count of solutions the solver finds; bad sizes refused with exit 2.
TEST(LevelToolZB, BoardsCommandWritesCountedBoardsOfTheAskedShape) {
  const leveltool::Command* boards = nullptr;
  for (const auto& cmd : ZB().commands)
    if (cmd.name == "boards") boards = &cmd;
  ASSERT_NE(boards, nullptr);
  fs::path dir = eng::testing::Harness::MakeTempDir("zb_boards");
  fs::path file = dir / "boards.txt";
  auto run = [&](const std::vector<std::string>& args) {
    std::string error;
    auto options = leveltool::Options::Parse(args, boards->options, &error);
    EXPECT_TRUE(options) << error;
    ::testing::internal::CaptureStderr();
    int status = options ? boards->run(*options) : -1;
    ::testing::internal::GetCapturedStderr();
    return status;
  };
  ASSERT_EQ(run({"--side", "6", "--fewest", "3", "--most", "5", "--count", "12", "--seed", "4", "--out", file.string()}),
            0);
  std::optional<std::string> text = leveltool::ReadFile(file);
  ASSERT_TRUE(text);
  std::string fault;
  std::vector<KnotFixtureBoardZB> read = ReadKnotFixtureZB(*text, fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(read.size(), 12u);
  std::set<std::string> shapes;
  for (const KnotFixtureBoardZB& b : read) {
    SCOPED_TRACE(KnotBoardTextZB(b.board));
    EXPECT_EQ(b.board.rows, 6);
    EXPECT_EQ(b.board.cols, 6);
    EXPECT_GE(b.board.knots.size(), 3u);
    EXPECT_LE(b.board.knots.size(), 5u);
    EXPECT_GE(b.solutions, 1);  // the cover it came from is one
    EXPECT_EQ(CountSolutionsZB(b.board).count, b.solutions);
    PathsZB ends;
    for (const auto& pair : b.board.knots) ends.push_back({pair[0], pair[1]});
    EXPECT_TRUE(shapes.insert(levelzb::ShapeKey(6, 6, ends)).second);
  }
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--side", "2", "--out", file.string()},
           {"--fewest", "6", "--most", "5", "--out", file.string()},
           {"--most", "18", "--out", file.string()}})
    EXPECT_EQ(run(bad), 2) << bad[0] << " " << bad[1];
  fs::remove_all(dir);
}

}  // namespace
