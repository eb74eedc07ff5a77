// Common's shared helpers: shuffles, coordinates, lines, screen bands, key builders, sprite instantiation and
// the settings file.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "shell/Common.h"

using eng::testing::Harness;

// The shuffle makes (int)(count x ratio) swaps of two drawn positions: 2 draws per swap, none when no swap.
TEST(Common, ShufflesDrawTwoPositionsPerSwap) {
  // Tests the shell's shared helpers mostly through tables of inputs and expected results, from
  // shuffles and string splitting to stored levels and saturated sums. The tests that touch the
  // screen, the store or the log create a Harness first and reach those services through it.
  // Expected values are written out or recomputed in the test, and the shuffle is checked by
  // replaying the random generator from the same seed.
  struct Case { int count; float ratio; int swaps; };
  const Case cases[] = {{0, 0.5f, 0}, {1, 0.9f, 0}, {10, 0.0f, 0}, {3, 0.7f, 2}, {10, 0.5f, 5}, {20, 1.0f, 20}};
  Harness h;
  for (const Case& c : cases) {
    std::vector<int> list(static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) list[static_cast<size_t>(i)] = i;
    eng::Random::Seed(7);
    Common::MessAILst(list, c.ratio);
    // The next draw shows how far the shuffle moved the generator. For 3 x 0.7 the product 2.1 is
    // cut to 2 swaps, so replaying 4 draws from the same seed must lead to the same value.
    int next = eng::Random::Range(0, 1 << 30);
    eng::Random::Seed(7);
    for (int k = 0; k < 2 * c.swaps; ++k) eng::Random::Range(0, c.count);
    EXPECT_EQ(next, eng::Random::Range(0, 1 << 30)) << c.count << " x " << c.ratio;
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);  // a permutation
  }
  // Inner lists move whole.
  std::vector<std::vector<Coord>> lists{{{0, 0}, {0, 1}}, {{5, 5}}, {{2, 2}, {3, 3}, {4, 4}}};
  // The three lists have different lengths, so the sorted sizes would change if elements passed
  // from one list to another.
  Common::MessLst(lists, 1.0f);
  std::vector<size_t> sizes;
  for (auto& l : lists) sizes.push_back(l.size());
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3}));
}

TEST(Common, CoordinatesAndStrings) {
  struct Case { int r, c, rows, cols; bool valid; };
  // Unequal grids catch rows and columns being mixed up: row 5 is outside 5 x 9 although 5 would
  // be a valid column there. A grid with no rows has no valid cell.
  for (Case k : {Case{0, 0, 0, 5, false}, Case{4, 0, 5, 1, true}, Case{-1, 0, 5, 5, false}, Case{0, -1, 5, 5, false},
                 Case{5, 0, 5, 9, false}, Case{0, 5, 9, 5, false}, Case{2, 3, 3, 4, true}})
    EXPECT_EQ(Common::IsValidCoord(k.r, k.c, k.rows, k.cols), k.valid) << k.r << "," << k.c << " in " << k.rows << "x" << k.cols;
  // The two lists share just (2, 2), at different places. The list with (2, 1) and (1, 2) uses the
  // same numbers but no same pair, so it must not count as crossing.
  std::vector<Coord> a{{0, 0}, {1, 1}, {2, 2}}, b{{5, 5}, {2, 2}}, none;
  EXPECT_TRUE(Common::Do2LstsCross(a, b));
  EXPECT_TRUE(Common::Do2LstsCross(b, a));
  EXPECT_FALSE(Common::Do2LstsCross(a, {{2, 1}, {1, 2}}));
  EXPECT_FALSE(Common::Do2LstsCross(a, none));
  EXPECT_EQ(Common::GetReverseStr("1234"), "4321");
  EXPECT_EQ(Common::GetReverseStr("x"), "x");
  EXPECT_EQ(Common::GetReverseStr(""), "");
  auto abc = Common::MakeCopyOfAlphabet();
  ASSERT_EQ(abc.size(), 26u);
  // Changing the copy must leave the shared alphabet as it was, or later callers would see the
  // change.
  abc[0] = "changed";
  EXPECT_EQ(Common::MakeCopyOfAlphabet()[0], "a");
  EXPECT_EQ(Common::alphabets[25], "z");
}

TEST(Common, ReadAllLinesKeepsEmptyPiecesAndDropsCarriageReturns) {
  struct Case { std::string text; std::vector<std::string> lines; };
  const Case cases[] = {
      {"a\nb\r\n", {"a", "b", ""}},
      {"0\r\nfox\r\nowl", {"0", "fox", "owl"}},
      {"", {""}},
      {"\n\n", {"", "", ""}},
      {"one", {"one"}},
      {"a\r\rb", {"ab"}},
  };
  // Carriage returns vanish wherever they stand, so "a\r\rb" is one line "ab". A final newline
  // leaves an empty last line, and empty text gives one empty line, not none.
  for (const Case& c : cases) EXPECT_EQ(Common::ReadAllLines(c.text), c.lines);
}

TEST(Common, SplitKeepsEveryPieceBetweenSeparators) {
  struct Case { std::string text; char separator; std::vector<std::string> pieces; };
  const Case cases[] = {
      {"cell_3_11", '_', {"cell", "3", "11"}},
      {"a__b_", '_', {"a", "", "b", ""}},
      {"", '_', {""}},
      {"_", '_', {"", ""}},
      {"1024,77,3", ',', {"1024", "77", "3"}},
      {"no separator", ',', {"no separator"}},
  };
  // The number of pieces is one more than the number of separators: "a__b_" has three and gives
  // four pieces, two of them empty.
  for (const Case& c : cases) EXPECT_EQ(Common::Split(c.text, c.separator), c.pieces) << c.text;
}

TEST(Common, ScreenBandsScaleWithTheScreenHeight) {
  {
    // The default screen is 1334 high, so the bands lie at 1334 - 68 = 1266 and at 74. The extra
    // is added to the margin: 68 + 32 and 74 + 26 both make 100.
    Harness h;
    EXPECT_FLOAT_EQ(Common::GetTopYInGame(), 1266.0f);
    EXPECT_FLOAT_EQ(Common::GetBotYInGame(), 74.0f);
    EXPECT_FLOAT_EQ(Common::GetTopYExtraInGame(0), Common::GetTopYInGame());
    EXPECT_FLOAT_EQ(Common::GetBotYExtraInGame(0), Common::GetBotYInGame());
    EXPECT_FLOAT_EQ(Common::GetTopYExtraInGame(32), 1334.0f - 100.0f);
    EXPECT_FLOAT_EQ(Common::GetBotYExtraInGame(26), 100.0f);
  }
  // On a 2048 px screen the margins grow in proportion, to about 104.4 at the top and 113.6 at the
  // bottom.
  Harness tablet({1536, 2048, 264, 12345, {}});
  EXPECT_NEAR(Common::GetTopYInGame(), 2048 - 2048.0 * 68 / 1334, 1e-3);
  EXPECT_NEAR(Common::GetBotYInGame(), 2048.0 * 74 / 1334, 1e-3);
}

TEST(Common, KeyBuildersAndPackProgress) {
  Harness h;
  ListModes();
  EXPECT_EQ(Common::GetKeyCurrLevel(0, 0), "0_TRIVIA");
  EXPECT_EQ(Common::GetKeyCurrLevel(2, 4), "2_HARDEST");
  EXPECT_EQ(Common::GetKeyCurrLevel(6, 0), "6_PACK 1");
  EXPECT_EQ(Common::GetKeyPackDoneAll(1, 1), "1_EASY_done_all");
  EXPECT_EQ(Common::GetKeyFirstPlayStr(5), "FIRST_PLAY_5");
  EXPECT_EQ(Common::GetCurrDir(2, 4), "Data/CW/HARDEST");
  EXPECT_EQ(Common::GetCurrDir(6, 0), "Data/NLP/PACK 1");
  // Integer division lets both 10 and 11 pass here.
  EXPECT_EQ(Common::NEW_GAME_COUNT / 2, 5);
  for (int m = 0; m < Common::ModeCount(); ++m)
    for (int p = 1; p < 5; ++p) EXPECT_EQ(Common::maxLevels[m][p], Common::maxLevels[m][0]);

  // A fresh store reads 0 and no value; the done mark counts only when it is exactly 1.
  EXPECT_EQ(Common::GetInt(Common::KEY_TOTAL_COIN), 0);
  EXPECT_EQ(Common::GetCurrLevel(0, 3), 0);
  EXPECT_FALSE(Common::GetKeyStr(Common::KEY_LAST_SCENE).has_value());
  EXPECT_FALSE(Common::IsCurrPackDoneAll(1, 1));
  // A value of 2 separates an exact test for 1 from a test for anything but zero.
  Common::SetInt("1_EASY_done_all", 2);
  EXPECT_FALSE(Common::IsCurrPackDoneAll(1, 1));
  Common::SetInt("1_EASY_done_all", 1);
  EXPECT_TRUE(Common::IsCurrPackDoneAll(1, 1));
  Common::SetInt("6_PACK 1", 12);
  EXPECT_EQ(Common::GetCurrLevel(6, 0), 12);

  // Every write is saved at once: a second store on the same folder sees it.
  eng::SettingsStore other;
  // The second store opens the folder while the harness still holds the first one, so the value
  // must already be on disk and cannot come from a save at shutdown.
  ASSERT_TRUE(other.Open(h.dataDir()));
  EXPECT_EQ(other.GetInt("6_PACK 1"), 12);
}

TEST(Common, InstGOScalesBySpriteWidthAndSetsTheOrder) {
  Harness h;
  eng::Engine::RegisterTemplate("test_cell200", [](eng::Engine& e) {
    eng::GameObject* o = e.CreateObject("cell");
    o->AddComponent<eng::SpriteRenderer>()->sprite = e.MakeSolidSprite("w200", 200, 120, eng::Color::White());
    return o;
  });
  // The scale is the wanted width over the sprite's width, 100 / 200 = 0.5 on both axes. The
  // sprite is 120 high, so scaling by height would give about 0.83 and fail.
  eng::GameObject* o = Common::InstGO(eng::Engine::GetTemplate("test_cell200"), 1.5f, -2.0f, 100, 11);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->transform.localScale, eng::Vec3(0.5f, 0.5f, 0));
  EXPECT_EQ(o->position(), eng::Vec3(1.5f, -2.0f, 0));
  EXPECT_EQ(o->GetComponent<eng::SpriteRenderer>()->sortingOrder, 11);
}

TEST(Common, SettingsFileGivesTheStoreAddressAndFallsBackWithOneErrorLine) {
  auto root = Harness::MakeTempDir("settings");
  std::filesystem::create_directories(root / "assets");
  {
    std::ofstream(root / "assets" / "settings.json") << R"({"androidURL": "https://example.org/store/puzzles"})";
    Harness h({750, 1334, 326, 1, root});
    Common::Rate();
    ASSERT_EQ(h.engine().OpenedUrls().size(), 1u);
    EXPECT_EQ(h.engine().OpenedUrls()[0], "https://example.org/store/puzzles");
  }
  // The two rounds cover a missing file and JSON that breaks off. The cast gives both elements the
  // type const char*, which the deduction of the list needs.
  for (const char* body : {static_cast<const char*>(nullptr), "{\"androidURL\": "}) {
    // Removes what the round before left; removing a file that does not exist is no error.
    std::filesystem::remove(root / "assets" / "settings.json");
    if (body) std::ofstream(root / "assets" / "settings.json") << body;
    Harness h({750, 1334, 326, 1, root});
    EXPECT_EQ(Common::androidURL(), "");
    int errors = 0;
    for (auto& l : h.LogLines())
      if (l.level == eng::LogLevel::Error && l.text.find("settings.json") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << (body ? body : "missing");
    Common::Rate();  // no address: nothing is opened
    EXPECT_TRUE(h.engine().OpenedUrls().empty());
  }
  std::filesystem::remove_all(root);
}

// A stored level is outside input: out of range it plays the nearest end, says so once and stores what it plays.
TEST(Common, StoredLevelsOutsideTheirRangePlayTheNearestEndOnce) {
  struct Case {
    std::optional<int> stored;
    int count;
    int played;
    bool warns;
  };
  // A count of 301 allows levels 0 to 300, so 301 is the first to be pulled back. With a count of
  // 0 there is no valid level, and a stored 5 plays 0 with a warning.
  const Case cases[] = {
      {std::nullopt, 301, 0, false}, {0, 301, 0, false},   {300, 301, 300, false},   {301, 301, 300, true},
      {INT_MAX, 250, 249, true},     {-1, 1001, 0, true},  {INT_MIN, 264, 0, true},  {5, 0, 0, true},
  };
  Harness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.stored ? std::to_string(*c.stored) : "absent") << " of " << c.count);
    h.store().DeleteAll();
    if (c.stored) h.store().SetInt("WS_CURR_LEVEL", *c.stored);
    size_t from = eng::Log::Count();
    EXPECT_EQ(Common::GetStoredLevel("WS_CURR_LEVEL", c.count), c.played);
    // The second call reads what the first one stored, so it gives the same level without a
    // warning; the count below covers both calls and still expects one line.
    EXPECT_EQ(Common::GetStoredLevel("WS_CURR_LEVEL", c.count), c.played);
    EXPECT_EQ(eng::Log::Count() - from, c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_TRUE(eng::Log::Contains("\"WS_CURR_LEVEL\"", from));
      // The default -7 is no expected level, so a missing key fails the check.
      EXPECT_EQ(h.store().GetInt("WS_CURR_LEVEL", -7), c.played);
    }
  }
}

TEST(Common, AddSaturatedStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(Common::AddSaturated(1, 2), 3);
  // Plain int addition would overflow here, which is undefined behaviour in C++. The next case
  // reaches INT_MAX exactly and needs no clamping.
  EXPECT_EQ(Common::AddSaturated(INT_MAX, 5), INT_MAX);
  EXPECT_EQ(Common::AddSaturated(INT_MAX - 1, 1), INT_MAX);
  EXPECT_EQ(Common::AddSaturated(INT_MIN, -150), INT_MIN);
  EXPECT_EQ(Common::AddSaturated(-5, 5), 0);
}
