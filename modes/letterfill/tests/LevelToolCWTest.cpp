// levelcheck cw on a temp resource root holding the shipped levels and word lists, each tampered the way a faulty
// generator would: a grid that shows no letter at the start, a word the reviewed list lacks, one word in too many
// grids; and the per-pack figures it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace {

namespace fs = std::filesystem;

const leveltool::LevelTool& CW() {
  for (const leveltool::LevelTool& t : leveltool::AllLevelTools())
    if (t.name == "cw") return t;
  throw std::runtime_error("no cw level tool");
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The level text with every cell hidden: no code given at the start.
std::string AllHidden(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  for (bool first = true; std::getline(lines, line); first = false) {
    if (!first) {
      std::string cells, token;
      std::istringstream tokens(line);
      while (std::getline(tokens, token, ',')) {
        if (std::count(token.begin(), token.end(), '_') == 5) token.back() = '0';
        cells += (cells.empty() ? "" : ",") + token;
      }
      line = cells;
    }
    out += line + "\n";
  }
  return out;
}

// The across word starting at the first letter cell of row 0 of a level text ("0_0_1_c_5_0,0_1_1_a_9_1,...").
std::string FirstAcrossWord(const std::string& text) {
  std::istringstream lines(text);
  std::string header, row, token, word;
  std::getline(lines, header);
  std::getline(lines, row);
  std::istringstream tokens(row);
  while (std::getline(tokens, token, ',')) {
    if (std::count(token.begin(), token.end(), '_') != 5) {
      if (word.size() >= 3) return word;
      word.clear();
      continue;
    }
    word += token[token.find('_', token.find('_', token.find('_') + 1) + 1) + 1];
  }
  return word;
}

TEST(LevelToolCW, TheCheckNamesGivensVocabularyAndReuseFaults) {
  if (!fs::exists("/usr/share/dict/scowl/english-words.10")) GTEST_SKIP() << "scowl is not installed";
  const fs::path source = eng::testing::Harness::SourceDir();
  fs::path root = eng::testing::Harness::MakeTempDir("cw_check");
  fs::create_directories(root / "Data");
  fs::copy(source / "Data" / "CW", root / "Data" / "CW", fs::copy_options::recursive);
  fs::create_directories(root / "tools" / "leveltool");
  for (const char* f : {"blocked-words.txt", "odd-words.txt", "rejected-words.txt"})
    fs::copy_file(source / "tools" / "leveltool" / f, root / "tools" / "leveltool" / f);

  fs::path cw = root / "Data" / "CW";
  std::string hidden = AllHidden(Read(cw / "HARDEST" / "lst_3.txt"));
  std::ofstream(cw / "HARDEST" / "lst_3.txt", std::ios::binary) << hidden;
  std::string dropped = FirstAcrossWord(Read(cw / "EASY" / "lst_4.txt"));
  ASSERT_GE(dropped.size(), 3u);
  {
    std::ofstream kept(root / "tools" / "leveltool" / "reviewed-words.txt", std::ios::binary);
    kept << "# the rule\n";
    for (const std::string& w : words::ReviewedWords(source))
      if (w != dropped) kept << w << "\n";
  }
  // EASIEST/lst_0 stands in for 80 EASIEST levels: its words are in more grids than the limit.
  for (int k = 100; k < 180; ++k)
    fs::copy_file(cw / "EASIEST" / "lst_0.txt", cw / "EASIEST" / ("lst_" + std::to_string(k) + ".txt"),
                  fs::copy_options::overwrite_existing);

  eng::Resources::SetRoot(root);
  ::testing::internal::CaptureStdout();
  leveltool::CheckResult r = CW().check({root, 4});
  std::string out = ::testing::internal::GetCapturedStdout();
  eng::Resources::SetRoot(source);
  fs::remove_all(root);

  EXPECT_EQ(r.levels, 1260);
  const std::string expected[] = {
      "cw: HARDEST/lst_3: 0 given codes, not 1 to 2",
      "cw: EASY/lst_4: \"" + dropped + "\" is not on the reviewed word list",
      "grids, more than 75 (6 % of the mode's)",
  };
  for (const std::string& e : expected) EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out.substr(0, 3000);
  EXPECT_NE(out.find(" is in 76 grids"), std::string::npos) << out.substr(0, 3000);
  for (const char* pack : {"EASIEST 9 x 9", "EASY    10 x 10", "MEDIUM  11 x 11", "HARD    12 x 12", "HARDEST 13 x 13"})
    EXPECT_NE(r.details.find(std::string("\n  ") + pack), std::string::npos) << r.details;
}

}  // namespace
