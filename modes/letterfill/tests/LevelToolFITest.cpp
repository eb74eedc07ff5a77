// levelcheck fi on a temp resource root holding the shipped levels and word lists, each tampered the way a faulty
// generator would: a word the reviewed list lacks, a given letter the placement does not need, a level settled by its
// givens, and one word in too many grids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/letterfill/CommonFI.h"
#include "modes/letterfill/tools/PlacementSolverFI.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace {

namespace fs = std::filesystem;

const leveltool::LevelTool& FI() {
  for (const leveltool::LevelTool& t : leveltool::AllLevelTools())
    if (t.name == "fi") return t;
  throw std::runtime_error("no fi level tool");
}

GridLevelFI ReadLevel(const std::string& path) {
  std::optional<GridLevelFI> level = CommonFI::ReadGridLevel(path);
  if (!level) throw std::runtime_error("cannot read " + path);
  return *level;
}

void WriteLevel(const fs::path& root, const std::string& path, const GridLevelFI& level) {
  std::ofstream(root / (path + ".txt"), std::ios::binary) << CommonFI::WriteGridLevel(level);
}

TEST(LevelToolFI, TheCheckNamesEachFaultOfTheVocabularyAndTheDifficulty) {
  if (!fs::exists("/usr/share/dict/scowl/english-words.10")) GTEST_SKIP() << "scowl is not installed";
  const fs::path source = eng::testing::Harness::SourceDir();
  eng::Resources::SetRoot(source);
  fs::path root = eng::testing::Harness::MakeTempDir("fi_check");
  fs::create_directories(root / "Data");
  fs::copy(source / "Data" / "FI", root / "Data" / "FI", fs::copy_options::recursive);
  fs::create_directories(root / "tools" / "leveltool");
  for (const char* f : {"blocked-words.txt", "odd-words.txt", "rejected-words.txt"})
    fs::copy_file(source / "tools" / "leveltool" / f, root / "tools" / "leveltool" / f);

  // A word of EASY/lst_5 leaves the reviewed list.
  GridLevelFI easy5 = ReadLevel("Data/FI/EASY/lst_5");
  std::string dropped = PlacementProblemFI::FromLevel(easy5).words.front();
  {
    std::ofstream kept(root / "tools" / "leveltool" / "reviewed-words.txt", std::ios::binary);
    kept << "# the rule\n";
    for (const std::string& w : words::ReviewedWords(source))
      if (w != dropped) kept << w << "\n";
  }
  // EXPERT/lst_7 gets a letter its placement does not need.
  GridLevelFI expert7 = ReadLevel("Data/FI/EXPERT/lst_7");
  for (int r = 0, done = 0; r < expert7.rows && !done; ++r)
    for (int c = 0; c < expert7.cols && !done; ++c)
      if (expert7.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] != "-" &&
          !expert7.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
        expert7.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)] = 1;
        done = 1;
      }
  WriteLevel(root, "Data/FI/EXPERT/lst_7", expert7);
  // HARD/lst_9 gives every letter but one of each slot: each slot fits its own word alone.
  GridLevelFI hard9 = ReadLevel("Data/FI/HARD/lst_9");
  for (auto& row : hard9.givenMap)
    for (int& flag : row) flag = 1;
  for (const WordSlotFI& s : PlacementProblemFI::FromLevel(hard9).slots)
    hard9.givenMap[static_cast<size_t>(s.lst.back().i)][static_cast<size_t>(s.lst.back().j)] = 0;
  for (size_t r = 0; r < hard9.givenMap.size(); ++r)
    for (size_t c = 0; c < hard9.givenMap[r].size(); ++c)
      if (hard9.solutionLetters[r][c] == "-") hard9.givenMap[r][c] = 0;
  WriteLevel(root, "Data/FI/HARD/lst_9", hard9);
  // TRIVIA/lst_3 stands in for 90 TRIVIA levels: its words are in more grids than the limit.
  fs::path trivia3 = root / "Data" / "FI" / "TRIVIA" / "lst_3.txt";
  for (int k = 100; k < 190; ++k)
    fs::copy_file(trivia3, root / "Data" / "FI" / "TRIVIA" / ("lst_" + std::to_string(k) + ".txt"),
                  fs::copy_options::overwrite_existing);
  std::string repeated = PlacementProblemFI::FromLevel(ReadLevel("Data/FI/TRIVIA/lst_3")).words.front();

  eng::Resources::SetRoot(root);
  ::testing::internal::CaptureStdout();
  leveltool::CheckResult r = FI().check({root, 4});
  std::string out = ::testing::internal::GetCapturedStdout();
  eng::Resources::SetRoot(source);
  fs::remove_all(root);

  EXPECT_EQ(r.levels, 1320);
  const std::string expected[] = {
      "fi: EASY/lst_5: \"" + dropped + "\" is not on the reviewed word list",
      "fi: EXPERT/lst_7: the given letter at",
      "fi: HARD/lst_9: settled by its given letters alone",
      "more than the pack's 40 %",
      "\"" + repeated + "\" is in 80 grids, more than 79 (6 % of the mode's)",
  };
  for (const std::string& e : expected) EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out.substr(0, 3000);
  EXPECT_NE(out.find("is not needed for one placement"), std::string::npos);
  for (const char* pack : {"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"})
    EXPECT_NE(r.details.find(std::string("\n  ") + pack), std::string::npos) << r.details;
}

}  // namespace
