// Fill-in's pure rules: the base-2 reader and its faults, slot finding and order, the layout of the word list and
// the grid, the banner test, cell names and the letter checks of a placement.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "modes/letterfill/CommonFI.h"
#include "modes/letterfill/tests/LevelKitFI.h"

namespace {

// A field: three unread characters, the 6-digit code, the given flag.
std::string Field(int code, int given, const char* unread = "000") {
  // Builds one 10-character field: three unread characters, six code digits, one flag. The default
  // "000" passes for digits, so a test that must prove those places are skipped passes something
  // else.
  std::string s = unread;
  // Writes the code with the highest bit first, so 5 becomes 000101. Six digits hold 0 to 63; a
  // larger code would lose its upper bits without notice.
  for (int k = 5; k >= 0; --k) s += static_cast<char>('0' + ((code >> k) & 1));
  return s + static_cast<char>('0' + given);
}
// Letters follow one another from the shift upward: 'a' is the shift itself and 'z' is the shift
// plus 25. Expects a small letter, since a capital would land below the shift.
int Code(char letter) { return letter - 'a' + Common::LetterNumShift; }
// The first code past 'z', and so the lowest one that must read as a block.
constexpr int kBlock = 26 + Common::LetterNumShift;

using levelkitfi::Level;

// Keeps the order of the slots, so a comparison with the result checks the order of finding as
// well as the words.
std::vector<std::string> Words(const std::vector<WordSlotFI>& slots) {
  std::vector<std::string> out;
  for (const WordSlotFI& s : slots) out.push_back(s.initialStr);
  return out;
}

// The rows stand in characters 5 to 9 (00111 is 7) and the columns in 15 to 19 (01001 is 9). The
// letters and the 2 elsewhere in the header would raise a base-2 fault if they were read.
TEST(CommonFI, ReaderTakesTheHeaderSizeAndEveryField) {
  // 7 rows and 9 columns, whatever the unread positions hold.
  std::string text = "xyz1200111abcde01001tail";
  for (int r = 0; r < 7; ++r) {
    text += "\n";
    // Column 0 is a given e, column 1 a block and the rest are open e's, so a shift by one field
    // changes what the checks below see. The "9z9" proves that a field's first three characters
    // are skipped.
    for (int c = 0; c < 9; ++c) text += Field(c == 0 ? Code('e') : (c == 1 ? kBlock : Code('e')), c == 0 ? 1 : 0, "9z9");
    // Nine fields use up 90 characters; what follows them on the line must not matter.
    text += "ignored";
  }
  // An eighth line under a header that promises seven rows must be left alone too.
  text += "\nafter the last row";
  std::string fault;
  auto level = CommonFI::ParseGridLevel(text, &fault);
  ASSERT_TRUE(level) << fault;
  EXPECT_EQ(level->rows, 7);
  EXPECT_EQ(level->cols, 9);
  EXPECT_EQ(level->solutionLetters[3][0], "e");
  EXPECT_EQ(level->givenMap[3][0], 1);
  EXPECT_EQ(level->solutionLetters[3][2], "e");
  EXPECT_EQ(level->givenMap[3][2], 0);
  // A block reads as "-", here in the last row, so all seven lines were reached.
  EXPECT_EQ(level->solutionLetters[6][1], "-");
}

// The header gives 1 row (00001) and 3 columns (00011). Code 63 is the highest that six digits can
// hold; the test above uses the lowest block code.
TEST(CommonFI, EveryCodeAboveTheLettersIsABlockAndCrLfReadsAsLf) {
  std::string lf = "00000000010000000011\n" + Field(Code('a'), 1) + Field(Code('z'), 0) + Field(63, 0);
  std::string crlf = "00000000010000000011\r\n" + Field(Code('a'), 1) + Field(Code('z'), 0) + Field(63, 0) + "\r\n";
  std::string fault;
  auto a = CommonFI::ParseGridLevel(lf, &fault), b = CommonFI::ParseGridLevel(crlf, &fault);
  ASSERT_TRUE(a && b) << fault;
  EXPECT_EQ(a->solutionLetters, (std::vector<std::vector<std::string>>{{"a", "z", "-"}}));
  EXPECT_EQ(a->solutionLetters, b->solutionLetters);
  EXPECT_EQ(a->givenMap, b->givenMap);
}

// The returns must go before positions are counted. With one in front of the header, characters 5
// to 9 would otherwise hold 00000 and the level would be refused for 0 rows.
TEST(CommonFI, EveryCarriageReturnInALineIsDropped) {
  const std::string header = "00000000010000000011";
  const std::string row = Field(Code('c'), 1) + Field(Code('a'), 0) + Field(Code('t'), 0);
  std::string fault;
  // The text without returns is the yardstick; the cases below must give the same letters and
  // flags.
  auto clean = CommonFI::ParseGridLevel(header + "\n" + row, &fault);
  ASSERT_TRUE(clean) << fault;
  struct Case {
    const char* name;
    std::string text;
  };
  // The cuts are chosen by position: 7 falls inside the row count, 5 after two digits of the first
  // code, and 10 between the first field and the second.
  const Case cases[] = {
      {"in the header's size", header.substr(0, 7) + "\r" + header.substr(7) + "\n" + row},
      {"in the header's unread part", "\r" + header + "\n" + row},
      {"in a letter code", header + "\n" + row.substr(0, 5) + "\r" + row.substr(5)},
      {"between two fields", header + "\n" + row.substr(0, 10) + "\r\r" + row.substr(10)},
      {"two before a line feed", header + "\r\r\n" + row + "\r\r\n"},
      {"a lone one ending the file", header + "\n" + row + "\r"},
  };
  for (const Case& c : cases) {
    auto read = CommonFI::ParseGridLevel(c.text, &fault);
    ASSERT_TRUE(read) << c.name << ": " << fault;
    EXPECT_EQ(read->solutionLetters, clean->solutionLetters) << c.name;
    EXPECT_EQ(read->givenMap, clean->givenMap) << c.name;
  }
}

TEST(CommonFI, ReaderNamesEachFault) {
  struct Case {
    const char* name;
    std::string text;
    const char* fault;
  };
  // One row and two columns, so a full grid line has 20 characters. Cases that replace the header
  // change just the size they are about.
  const std::string header = "00000000010000000010";
  const std::string row = Field(Code('a'), 0) + Field(Code('b'), 0);
  // Each text breaks one rule and keeps the rest, so that no other fault is met first. The short
  // header has 19 characters, the short line has 15 of its 20, and the replaced characters are a
  // code digit (index 4) and the flag (index 9).
  const Case cases[] = {
      {"empty", "", "shorter than 20"},
      {"short header", "0000000001000000001\n" + row, "shorter than 20"},
      {"letter in the size", "000000000x0000000010\n" + row, "not in base 2"},
      {"no rows", "00000000000000000010\n" + row, "0 rows"},
      {"no columns", "00000000010000000000\n" + row, "0 columns"},
      {"fewer lines than rows", "00000000100000000010\n" + row, "only 1 grid lines for 2 rows"},
      {"short line", header + "\n" + row.substr(0, 15), "shorter than its 2 fields"},
      {"a 2 in a code", header + "\n" + Field(Code('a'), 0).replace(4, 1, "2") + Field(Code('b'), 0), "not in base 2"},
      {"flag not a digit", header + "\n" + Field(Code('a'), 0).substr(0, 9) + "y" + Field(Code('b'), 0), "not in base 2"},
      {"code below the shift", header + "\n" + Field(Common::LetterNumShift - 1, 0) + Field(Code('b'), 0), "below the shift"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a message left by the case before cannot satisfy the search
    // below.
    std::string fault;
    EXPECT_FALSE(CommonFI::ParseGridLevel(c.text, &fault)) << c.name;
    // Looks for a part of the message, which leaves the wording around it free to change.
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
  }
}

TEST(CommonFI, WrittenLevelsReadBackAsWritten) {
  // Three rows of four, so a writer or reader that swapped the two sizes would not get this grid
  // back. It mixes capitals, small letters and blocks.
  GridLevelFI l = Level({"Cat#", "o#ox", "wEAR"});
  std::string fault;
  auto read = CommonFI::ParseGridLevel(CommonFI::WriteGridLevel(l), &fault);
  ASSERT_TRUE(read) << fault;
  EXPECT_EQ(read->solutionLetters, l.solutionLetters);
  EXPECT_EQ(read->givenMap, l.givenMap);
}

TEST(CommonFI, SlotsAreRunsOfThreeOrMoreAcrossThenDown) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> words;
  };
  // A run of two is no slot: "ab#cde" gives just "cde". In the ring, the middle row and column
  // have a block between single cells, which leaves two words across and two down.
  const Case cases[] = {
      {"two cells, a block, three cells", {"ab#cde"}, {"cde"}},
      {"a cell in no slot", {"ab#", "#c#", "d##"}, {}},
      {"across first, then down", {"cat", "a#o", "rye"}, {"cat", "rye", "car", "toe"}},
  };
  for (const Case& c : cases) {
    GridLevelFI l = Level(c.rows);
    EXPECT_EQ(Words(CommonFI::FindWordSlots(CommonFI::MakeOpenMap(l.solutionLetters), l.solutionLetters)), c.words)
        << c.name;
  }
  GridLevelFI l = Level({"cat", "a#o", "rye"});
  auto slots = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(l.solutionLetters), l.solutionLetters);
  // Slot 3 is "toe", the right column read downward. Cells are row then column, listed in the
  // order of the word's letters, which the clash positions further down rely on.
  EXPECT_EQ(slots[3].lst, (std::vector<CellPos>{{0, 2}, {1, 2}, {2, 2}}));
}

// Makes slots for tests where length is what counts; their cells are all alike. The index at the
// end keeps the texts distinct once the letters repeat after 26 slots: index 1 with length 5 gives
// "bbbbb1".
std::vector<WordSlotFI> SlotsOfLengths(const std::vector<int>& lengths) {
  std::vector<WordSlotFI> slots;
  for (size_t k = 0; k < lengths.size(); ++k)
    slots.emplace_back(std::vector<CellPos>(static_cast<size_t>(lengths[k])),
                       std::string(static_cast<size_t>(lengths[k]), static_cast<char>('a' + k % 26)) + std::to_string(k));
  return slots;
}

TEST(CommonFI, OrderSlotsAlternatesShortestAndLongest) {
  auto slots = SlotsOfLengths({3, 5, 4, 3, 7, 5});  // A to F
  // Cuts the index off again, so that the text is as long as the slot's cell list.
  for (WordSlotFI& s : slots) s.initialStr = s.initialStr.substr(0, s.lst.size());
  std::vector<WordSlotFI> named = slots;
  const char* names = "ABCDEF";
  // The filled text serves as a name tag that travels with the slot through the ordering.
  for (size_t k = 0; k < named.size(); ++k) named[k].filledStr = std::string(1, names[k]);
  CommonFI::OrderSlots(named);
  std::string order;
  for (const WordSlotFI& s : named) order += s.filledStr;
  // The lengths are A3 B5 C4 D3 E7 F5. The turns take A and E, then D and B, then C and F. Of two
  // equal lengths the earlier goes first: A before D, and B before F.
  EXPECT_EQ(order, "AEDBCF");

  // The first turn takes 3 and 5, which leaves the 4 as both shortest and longest. It must be
  // placed once, so the size is checked before the last slot is read.
  auto odd = SlotsOfLengths({4, 3, 5});
  CommonFI::OrderSlots(odd);
  ASSERT_EQ(odd.size(), 3u);
  EXPECT_EQ(odd[2].lst.size(), 4u) << "the last turn takes only a shortest slot";
}

TEST(CommonFI, OrderSlotsLogsAbnormalAboveTwoHundred) {
  struct Case {
    int count;
    bool logged;
    int leftInFront;
  };
  // With 203 slots one stays in front of the ordered part, so 202 are ordered, which is 101 pairs.
  // With 201 nothing stays behind, as the last turn needs just one slot.
  for (Case c : {Case{200, false, 0}, Case{201, true, 0}, Case{203, true, 1}}) {
    std::vector<int> lengths;
    // The lengths run 3, 4, 5, 6, 7 and start again, so there are plenty of 3s and 7s and the
    // first ordered pair must be 3 then 7.
    for (int k = 0; k < c.count; ++k) lengths.push_back(3 + k % 5);
    auto slots = SlotsOfLengths(lengths);
    // The ordering works in place, so the original list is kept for the comparison at the end.
    auto found = slots;
    // Marks the place in the log, so that a message from an earlier count is not taken for one of
    // this run.
    size_t mark = eng::Log::Count();
    CommonFI::OrderSlots(slots);
    EXPECT_EQ(eng::Log::Contains("Abnormal !!!", mark), c.logged) << c.count;
    ASSERT_EQ(static_cast<int>(slots.size()), c.count);
    // The ordered part alternates shortest and longest.
    EXPECT_EQ(slots[static_cast<size_t>(c.leftInFront)].lst.size(), 3u) << c.count;
    EXPECT_EQ(slots[static_cast<size_t>(c.leftInFront) + 1].lst.size(), 7u) << c.count;
    // Every slot is still there once.
    std::multiset<std::string> before, after;
    // The texts are distinct because of their index, so a slot lost or doubled in the ordering
    // makes the two sets differ.
    for (const WordSlotFI& s : found) before.insert(s.initialStr);
    for (const WordSlotFI& s : slots) after.insert(s.initialStr);
    EXPECT_EQ(before, after) << c.count;
  }
}

TEST(CommonFI, WordListRowsAndGridPitch) {
  // Above 1.5 rows of 4: 10 words make 4, 4 and 2, the last two spread with equal gaps.
  BoardLayoutFI tall = CommonFI::Layout(10, 7, 7, 750, 1334, 1.0f / 3, 1266, 93);
  EXPECT_EQ(tall.perRow, 4);
  ASSERT_EQ(tall.itemCentres.size(), 10u);
  // Two items leave three equal gaps: before, between and after them, inside a margin of 7.5 on
  // both sides.
  float gap = (750 - 2 * 7.5f - 2 * tall.itemW) / 3;
  EXPECT_NEAR(tall.itemCentres[8].x, 7.5f + gap + tall.itemW / 2, 0.01f);
  EXPECT_NEAR(tall.itemCentres[9].x - tall.itemCentres[8].x, gap + tall.itemW, 0.01f);
  // Items 8 and 9 are in the third row. Screen y grows upward here, so that row lies two item
  // heights below the first.
  EXPECT_NEAR(tall.itemCentres[8].y, tall.itemCentres[0].y - 2 * tall.itemH, 0.01f);
  // At exactly 1.5 rows hold 5.
  EXPECT_EQ(CommonFI::Layout(10, 7, 7, 800, 1200, 1.0f / 3, 1150, 80).perRow, 5);
  // A 5 x 5 grid has the pitch of a 7-wide one; 9 rows and 12 columns use 12.
  EXPECT_NEAR(CommonFI::Layout(4, 5, 5, 750, 1334, 1.0f / 3, 1266, 93).cellSize, 750 * 0.98f / 7, 0.01f);
  // The longer side sets the pitch: 735 / 12 is 61.25, where the minimum of 7 above gives 735 / 7,
  // which is 105.
  EXPECT_NEAR(CommonFI::Layout(4, 9, 12, 750, 1334, 1.0f / 3, 1266, 93).cellSize, 750 * 0.98f / 12, 0.01f);
  // A grid too high for the space under the list gets space / n.
  BoardLayoutFI high = CommonFI::Layout(40, 11, 11, 750, 1334, 1.0f / 3, 1266, 93);
  float cell = 750 * 0.98f / 11;
  // The strip kept free below the grid is worked out from the pitch that the width allows (735 /
  // 11, about 66.8), not from the smaller pitch that results. Using the final pitch here would
  // give another space.
  float space = high.listBottom - (cell * 0.35f + 93);
  EXPECT_NEAR(high.cellSize, space / 11, 0.01f);
  // The grid's bottom lies a whole pitch below the centres of the last row, not half a pitch.
  EXPECT_NEAR(high.gridBottom, high.cellCentres[10][0].y - high.cellSize, 0.01f);
}

// A level is played when it has a word slot and its grid, under its word list, still gets the layout's smallest
// cell: the pitch of the largest grid (31 x 31) under an empty list on that screen.
TEST(CommonFI, PlayableWithASlotAndAtLeastTheLayoutsSmallestCell) {
  struct Case {
    const char* name;
    float W, H;
    int rows, cols, slots;
    const char* fault;  // nullptr: played
  };
  // The same 31 x 31 grid passes under one word and fails under 62, because the list takes its
  // height from the grid. Sideways, a short list still leaves room while 28 words do not.
  const Case cases[] = {
      {"a shipped-size grid on the phone", 750, 1334, 11, 11, 28, nullptr},
      {"a shipped-size grid on the tablet", 1536, 2048, 11, 11, 28, nullptr},
      {"the largest grid under one word", 750, 1334, 31, 31, 1, nullptr},
      {"the largest grid under one word on the tablet", 1536, 2048, 31, 31, 1, nullptr},
      {"a small grid held sideways", 1334, 750, 7, 7, 10, nullptr},
      {"no slot", 750, 1334, 3, 3, 0, "no word slot"},
      {"the largest grid under all its words", 750, 1334, 31, 31, 62, "below the layout's smallest cell"},
      {"the largest grid under all its words on the tablet", 1536, 2048, 31, 31, 62, "below the layout's smallest cell"},
      {"a word list that fills a sideways screen", 1334, 750, 11, 11, 28, "below the layout's smallest cell"},
  };
  // The cast comes before the division, so the fraction survives even if both sizes are whole
  // numbers.
  const float aspect = static_cast<float>(CommonFI::ENTRY_H) / CommonFI::ENTRY_W;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bar heights are given for a screen 1334 high and scale with the real height; at 2048 the
    // factor is about 1.54. Layout and smallest cell must get the same values, or their comparison
    // means nothing.
    float topY = c.H - c.H / 1334 * Common::TOP_BAR_HEIGHT, botExtra = c.H / 1334 * (Common::BOT_BAR_HEIGHT + 24);
    BoardLayoutFI l = CommonFI::Layout(c.slots, c.rows, c.cols, c.W, c.H, aspect, topY, botExtra);
    float smallest = CommonFI::SmallestCell(c.W, c.H, aspect, topY, botExtra);
    EXPECT_GT(smallest, 0.0f);
    // The width alone caps the pitch of 31 columns, about 23.7 at a width of 750. A low screen may
    // push it further down, hence an upper bound and no exact value.
    EXPECT_LE(smallest, c.W * 0.98f / 31 + 0.01f);
    std::string fault = CommonFI::PlayFault(static_cast<size_t>(c.slots), c.rows, c.cols, l, smallest);
    if (!c.fault) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

TEST(CommonFI, BannerNeedsNinetySixDensityIndependentPixels) {
  // Density-independent pixels are pixels times 160 / dpi: 200 at 320 dpi gives 100, which fits,
  // and 180 gives 90, which does not.
  EXPECT_TRUE(Common::BannerFits(200, 320));
  EXPECT_FALSE(Common::BannerFits(180, 320));
}

TEST(CommonFI, CellNamesSplitIntoThreeParts) {
  EXPECT_EQ(CommonFI::CellNameFI(2, 5, "k"), "2_5_k");
  EXPECT_EQ(CommonFI::ParseCellName("2_5_k"), CellPos(2, 5));
  // Too few parts, too many, a row that is no number, and an empty row must all give no cell.
  for (const char* bad : {"2_5", "2_5_k_x", "a_5_k", "bg_black", "_5_k"}) EXPECT_FALSE(CommonFI::ParseCellName(bad)) << bad;
}

TEST(CommonFI, CrossingChoicePrefersAnEmptySlot) {
  GridLevelFI l = Level({"cat", "a#o", "rye"});
  auto slots = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(l.solutionLetters), l.solutionLetters);
  std::vector<int> at = CommonFI::SlotsAt(slots, {0, 0});
  // The slots are cat, rye, car and toe, numbered from 0. The corner cell belongs to cat (0) and
  // car (2).
  ASSERT_EQ(at, (std::vector<int>{0, 2}));
  // While both slots are empty, the last argument picks the entry of the list: 0 gives slot 0 and
  // 1 gives slot 2.
  EXPECT_EQ(CommonFI::ChooseSlot(slots, at, 0), 0);
  EXPECT_EQ(CommonFI::ChooseSlot(slots, at, 1), 2);
  slots[0].filledStr = "cat";
  EXPECT_EQ(CommonFI::ChooseSlot(slots, at, 0), 2) << "the empty one";
  slots[2].filledStr = "car";
  EXPECT_EQ(CommonFI::ChooseSlot(slots, at, 0), 2) << "both filled: the later";
  slots[2].filledStr = "";
  slots[0].filledStr = "";
  slots[2].filledStr = "car";
  // The pick of 1 points at slot 2, but that one is filled, so the empty slot 0 wins over the
  // pick.
  EXPECT_EQ(CommonFI::ChooseSlot(slots, at, 1), 0);
}

TEST(CommonFI, ClashesAreShownAndCrossingLettersThatDiffer) {
  GridLevelFI l = Level({"cat", "a#o", "rye"});
  auto slots = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(l.solutionLetters), l.solutionLetters);
  // What the board shows, kept apart from the slots' filled texts. An empty string is a cell
  // without a letter.
  std::vector<std::vector<std::string>> shown(3, std::vector<std::string>(3));
  std::vector<std::vector<int>> given(3, std::vector<int>(3, 0));
  shown[2][2] = "e";
  given[2][2] = 1;  // the last letter of "rye" and of "toe"
  // Returns the positions in the word, counted from 0, where it disagrees with the board.
  auto clashes = [&](int s, const std::string& w) {
    return CommonFI::Clashes(
        slots, s, w, [&](CellPos c) { return shown[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)]; },
        [&](CellPos c) { return given[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] == 1; });
  };
  EXPECT_TRUE(clashes(1, "eye").empty()) << "agrees though it is not the slot's word";
  // The first two letters are not compared, as their cells are neither given nor in a filled
  // crossing slot; the last meets the given e.
  EXPECT_EQ(clashes(1, "RYA"), (std::vector<int>{2}));
  slots[0].filledStr = "cat";
  shown[0][0] = "c";
  shown[0][2] = "t";
  EXPECT_EQ(clashes(2, "bar"), (std::vector<int>{0})) << "the crossing filled slot's c";
  // The t agrees with the filled "cat" and the e with the given cell. The i stands in a cell that
  // no other slot crosses.
  EXPECT_TRUE(clashes(3, "tie").empty());
  // A cell given and crossed by a filled slot is compared twice.
  given[0][2] = 1;
  // The o meets the t once as a given and once through "cat", so position 0 comes back twice. The
  // size of the result is therefore not the number of wrong cells.
  EXPECT_EQ(clashes(3, "ode"), (std::vector<int>{0, 0}));
}

}  // namespace
