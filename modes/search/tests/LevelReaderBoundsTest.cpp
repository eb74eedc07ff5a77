// The search modes' level readers against hostile files: a file far over the size bound is refused unread, a
// binary file or a huge line is quoted only as a short printable excerpt, and in play either sends the player
// back to the mode list with one error line and nothing stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/CommonWS.h"
#include "modes/search/tests/SearchPlayKit.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace fs = std::filesystem;

namespace {

// Every byte but the line feed (and, where asked, the comma), so each control character and high byte shows up.
std::string EveryByte(bool withCommas) {
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    if (b != '\n' && (withCommas || b != ',')) bytes.push_back(static_cast<char>(b));
  return bytes;
}

bool IsShortPrintableLine(const std::string& text) {
  if (text.size() > 300) return false;
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) return false;
  return true;
}

struct HostileLevel {
  const char* name;
  int mode;
  const char* folder;
  const char* progressKey;
  std::string text;
  uintmax_t size;  // 0: as long as text; else the file is made this large (sparse)
  const char* fault;
  friend void PrintTo(const HostileLevel& c, std::ostream* os) { *os << c.name; }
};

class HostileLevelFile : public ::testing::TestWithParam<HostileLevel> {};

TEST_P(HostileLevelFile, OneShortPrintableErrorLineAndBackToTheModeList) {
  const HostileLevel& c = GetParam();
  fs::path root = playkit::MakeRoot("hostile_level", std::string("Data/") + c.folder + "/lst_0", &c.text);
  fs::path file = root / "Data" / c.folder / "lst_0.txt";
  if (c.size) fs::resize_file(file, c.size);

  size_t from = eng::Log::Count();
  ASSERT_NO_FATAL_FAILURE(searchplay::ExpectBrokenLevelGoesBack(root, c.mode, c.progressKey, c.fault));
  std::vector<eng::LogLine> lines = eng::Log::Lines();
  for (size_t i = lines.size() - (eng::Log::Count() - from); i < lines.size(); ++i)
    EXPECT_TRUE(IsShortPrintableLine(lines[i].text)) << eng::Excerpt(lines[i].text, 200);
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileLevelFile,
    ::testing::Values(
        HostileLevel{"ws_100_megabytes", 5, "WS", "WS_CURR_LEVEL", "1\ncat\ndog", 100u << 20, "104857600 bytes"},
        HostileLevel{"ws_binary", 5, "WS", "WS_CURR_LEVEL", EveryByte(true) + "\ncat", 0, "is not a number"},
        HostileLevel{"ws_binary_word", 5, "WS", "WS_CURR_LEVEL", "1\ncat\n" + EveryByte(true), 0, "line 3, word"},
        HostileLevel{"ws_long_first_line", 5, "WS", "WS_CURR_LEVEL", std::string(15000, '7') + "x\ncat", 0,
                     "is not a number"},
        HostileLevel{"cfs_100_megabytes", 7, "CFS", "CFS_CURR_LEVEL", std::string(4096, ','), 100u << 20,
                     "104857600 bytes"},
        HostileLevel{"cfs_binary_entry", 7, "CFS", "CFS_CURR_LEVEL", EveryByte(false) + std::string(23, ','), 0,
                     "entry 1"},
        HostileLevel{"cfs_many_commas", 7, "CFS", "CFS_CURR_LEVEL", std::string(16000, ','), 0,
                     "holds 16001 entries"}),
    [](const ::testing::TestParamInfo<HostileLevel>& i) { return std::string(i.param.name); });

// The readers alone, on texts far larger than any file they would be given.
TEST(LevelReaderBounds, LongInputIsQuotedAsAnExcerpt) {
  int difficulty = 0;
  std::string fault;
  CommonWS::ParseLevelText(std::string(1 << 20, 'Q') + "\ncat", difficulty, fault);
  EXPECT_LT(fault.size(), 100u) << fault.size();
  EXPECT_NE(fault.find("QQQ...\" is not a number"), std::string::npos) << fault;

  CommonWS::ParseLevelText("0\ncat\ndo\x01g" + std::string(1 << 20, 'g'), difficulty, fault);
  EXPECT_LT(fault.size(), 120u) << fault.size();
  EXPECT_NE(fault.find("do\\x01ggg"), std::string::npos) << fault;

  std::string entries(1 << 20, '5');
  for (int k = 0; k < 23; ++k) entries += ",1234";
  CommonCFS::ParseLevelText(entries, fault);
  EXPECT_LT(fault.size(), 120u) << fault.size();
  EXPECT_NE(fault.find("is not 4 to 7 digits long"), std::string::npos) << fault;
}

// A repeat is found wherever it stands among many words (the check is hashed, so this is quick).
TEST(LevelReaderBounds, RepeatAmongManyWordsIsNamedAtItsLine) {
  std::string text = "1";
  for (unsigned n = 0; n < 100000; ++n) {
    std::string w(6, 'a');
    for (unsigned k = 0, v = n; k < 6; ++k, v /= 26) w[5 - k] = static_cast<char>('a' + v % 26);
    text += "\n" + w;
  }
  int difficulty = 0;
  std::string fault;
  EXPECT_EQ(CommonWS::ParseLevelText(text, difficulty, fault).size(), 100000u);
  EXPECT_EQ(fault, "");
  EXPECT_TRUE(CommonWS::ParseLevelText(text + "\nAAAAEY", difficulty, fault).empty());
  EXPECT_EQ(fault, "line 100002, word \"AAAAEY\", repeats an earlier word");
}

}  // namespace
