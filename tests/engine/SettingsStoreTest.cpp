// Tests of the settings store on real SQLite files in a temp folder: defaults, kinds, persistence, odd keys,
// one-transaction saves, and damaged store files being moved aside for a fresh store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StoreFiles.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A folder of its own for each test (the harness's temp folder), removed afterwards.
class TempFolder {
public:
  const fs::path& path() const { return folder_.path; }

private:
  testing::TempFolder folder_;
};

using storefiles::ReadBytes;
using storefiles::RunSql;
using storefiles::WriteBytes;

// Builds the name the store gives a file it moves aside, such as settings.db.corrupt-1 for n = 1;
// the tests rely on numbering that starts at 1.
fs::path CorruptName(const fs::path& folder, int n) {
  return folder / ("settings.db.corrupt-" + std::to_string(n));
}

// Matches by part of the name, so a side file such as settings.db.corrupt-2-journal would be
// counted as well as the moved store itself.
int CountMovedAside(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
  }
  return count;
}

// The leading :: is needed: inside namespace eng, a plain testing means eng::testing, where the
// harness lives.
class SettingsStoreTest : public ::testing::Test {
protected:
  // As a fixture member it outlives the local stores of a test body, so their destructors can
  // still save into the folder before it is removed.
  TempFolder temp;
};

// --- Reading and kinds ---

TEST_F(SettingsStoreTest, FreshStoreReadsDefaults) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(store.FilePath(), temp.path() / "settings.db");
  // The file is there as soon as Open returns, before any Save.
  EXPECT_TRUE(fs::exists(store.FilePath()));

  EXPECT_FALSE(store.HasKey("TOTAL_COIN"));
  EXPECT_EQ(store.GetInt("TOTAL_COIN"), 0);
  EXPECT_EQ(store.GetInt("TOTAL_COIN", 7), 7);
  // GetString has no default to fall back on here; a missing key comes back as an empty optional,
  // which differs from a stored empty string.
  EXPECT_EQ(store.GetString("CURR_DATA_DIR"), std::nullopt);
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SettingsStoreTest, OpenCreatesMissingFolders) {
  // The last folders do not exist yet, and one has a space in its name, so Open has to make the
  // whole chain and pass the path on unbroken.
  fs::path nested = temp.path() / "a" / "b c" / "d";
  SettingsStore store;
  ASSERT_TRUE(store.Open(nested));
  EXPECT_TRUE(fs::exists(nested / "settings.db"));
}

TEST_F(SettingsStoreTest, KeyHoldsTheKindLastSet) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  store.SetInt("number", 5);
  store.SetString("text", "5");

  EXPECT_TRUE(store.HasKey("number"));
  // HasKey answers for either kind, but reading with the wrong getter counts as not found:
  // GetString gives nullopt and GetInt its default, with no conversion of "5" to 5.
  EXPECT_EQ(store.GetString("number"), std::nullopt);
  EXPECT_TRUE(store.HasKey("text"));
  EXPECT_EQ(store.GetInt("text"), 0);
  EXPECT_EQ(store.GetInt("text", -1), -1);

  // Setting a key with the other kind replaces the value outright; the old kind must not remain
  // readable beside the new one.
  store.SetString("number", "now text");
  store.SetInt("text", 9);
  EXPECT_EQ(store.GetString("number"), "now text");
  EXPECT_EQ(store.GetInt("number", -1), -1);
  EXPECT_EQ(store.GetInt("text"), 9);
  EXPECT_EQ(store.GetString("text"), std::nullopt);

  // The kinds come back from the file as they went in: the string "5" does not turn into an int.
  store.SetString("digits", "5");
  // No Save is called before this, so the values read back below also rely on Close writing
  // pending changes.
  store.Close();
  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(temp.path()));
  EXPECT_EQ(reopened.GetInt("digits", -1), -1);
  EXPECT_EQ(reopened.GetString("digits"), "5");
  EXPECT_EQ(reopened.GetString("number"), "now text");
  EXPECT_EQ(reopened.GetInt("text"), 9);
}

TEST_F(SettingsStoreTest, EntriesAreInKeyOrderWithIntsInDecimal) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  store.SetInt("b", -42);
  store.SetString("a", "text");
  store.SetInt("B", INT_MIN);
  store.SetString("c", "");

  // Keys sort by byte value, not alphabetically: "B" is 0x42 and comes before "a" at 0x61. It also
  // shows that "B" and "b" are separate keys.
  Entries expected = {{"B", std::to_string(INT_MIN)}, {"a", "text"}, {"b", "-42"}, {"c", ""}};
  EXPECT_EQ(store.Entries(), expected);
}

// --- Persistence ---

TEST_F(SettingsStoreTest, OddKeysAndValuesSurviveCloseAndOpen) {
  // The length is given because a string built from the literal alone would end at the NUL and
  // hold just "with"; 8 counts the four letters, the NUL and "nul".
  const std::string nul("with\0nul", 8);
  struct Case {
    std::string key;
    bool isInt;
    int number;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"TOTAL_COIN", true, 150, ""},
      {"6_PACK 1", true, 3, ""},
      {"it's \"quoted\"; DROP TABLE settings; --", false, 0, "value'); DELETE FROM settings; --"},
      {"", true, 1, ""},
      {"  spaced  ", false, 0, "  spaced value  "},
      {"ключ ✓ 鍵", false, 0, "значение ✓ 值"},
      {"max", true, INT_MAX, ""},
      {"min", true, INT_MIN, ""},
      {"empty text", false, 0, ""},
      {"nul" + nul, false, 0, nul},
      {"line\nbreak", false, 0, "a\r\nb"},
  };

  Entries expected;
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(temp.path()));
    for (const Case& c : cases) {
      if (c.isInt) {
        store.SetInt(c.key, c.number);
        expected.emplace_back(c.key, std::to_string(c.number));
      } else {
        store.SetString(c.key, c.text);
        expected.emplace_back(c.key, c.text);
      }
    }
    // Entries returns keys in order while the cases are listed by theme, so the expected list is
    // sorted the same way. The keys are distinct, so the values never decide the order.
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(store.Save());
  }

  // Log::Count taken here limits the check further down to lines written after this point, leaving
  // out those of the first store.
  size_t from = Log::Count();
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_EQ(store.Entries(), expected);
  for (const Case& c : cases) {
    if (c.isInt) {
      // No case stores -7, so a key that was lost or came back as text cannot pass for its number.
      EXPECT_EQ(store.GetInt(c.key, -7), c.number) << c.key;
    } else {
      EXPECT_EQ(store.GetString(c.key), c.text) << c.key;
    }
  }
  // A good store is read quietly and stays where it is.
  EXPECT_FALSE(Log::Contains("settings store", from));
  EXPECT_EQ(CountMovedAside(temp.path()), 0);
}

TEST_F(SettingsStoreTest, CloseAndDestructorSave) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(temp.path()));
    store.SetInt("closed", 1);
    store.Close();
    // A second Close must do no harm, and the values stay readable from memory after it, as the
    // check on "closed" shows.
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.GetInt("closed"), 1);
  }
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(temp.path()));
    // Neither Save nor Close follows; the destructor at the end of the block has to write this
    // value.
    store.SetInt("destroyed", 2);
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_EQ(store.GetInt("closed"), 1);
  EXPECT_EQ(store.GetInt("destroyed"), 2);
}

// An open store's saves go to SQLite's write-ahead log (the header's read and write versions say 2), read by any
// other connection at once; a closed store is one file in the rollback journal's form (versions 1), nothing
// beside it.
TEST_F(SettingsStoreTest, SavesGoThroughTheLogAndAClosedStoreIsOneFile) {
  // Takes the two bytes at offsets 18 and 19 of the SQLite header, the write version and the read
  // version. It reads the file afresh at each call, so it can be used before and after Close.
  auto versions = [&] { return ReadBytes(temp.path() / "settings.db").substr(18, 2); };
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  store.SetInt("coins", 10);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(versions(), std::string("\x02\x02"));
  EXPECT_TRUE(fs::exists(temp.path() / "settings.db-wal"));
  {
    // A second connection reads while the store is still open, so the value must already be
    // visible through the log, without waiting for Close.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT int_value FROM settings WHERE key = 'coins'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 10);
    // The statement has to go before the connection: sqlite3_close refuses while one is
    // unfinalized, and a connection left open would keep the store from being the last to close
    // and clear its log.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  store.Close();
  EXPECT_EQ(versions(), std::string("\x01\x01"));
  for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(temp.path() / (std::string("settings.db") + side))) << side;
  // The same object opens again after Close, and reads its value from the single file.
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_EQ(store.GetInt("coins"), 10);
}

TEST_F(SettingsStoreTest, ChangesReachTheFileOnlyOnSave) {
  SettingsStore writer;
  ASSERT_TRUE(writer.Open(temp.path()));
  writer.SetInt("coins", 10);

  // This store opens the same file while the writer holds an unsaved change; it is closed before
  // the writer saves, so only the later store can see 10.
  SettingsStore before;
  ASSERT_TRUE(before.Open(temp.path()));
  EXPECT_FALSE(before.HasKey("coins"));
  before.Close();

  ASSERT_TRUE(writer.Save());
  SettingsStore after;
  ASSERT_TRUE(after.Open(temp.path()));
  EXPECT_EQ(after.GetInt("coins"), 10);
}

TEST_F(SettingsStoreTest, DeletionsPersist) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(temp.path()));
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.SetString("drop too", "x");
    ASSERT_TRUE(store.Save());
    store.DeleteKey("drop");
    // Deleting a key that does not exist is allowed and must not disturb the others.
    store.DeleteKey("never there");
    // The deletion is visible in memory at once; the file gets it when the destructor saves at the
    // end of this block.
    EXPECT_FALSE(store.HasKey("drop"));
  }
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(temp.path()));
    EXPECT_EQ(store.Entries(), (Entries{{"drop too", "x"}, {"keep", "1"}}));
    // Emptying the store is a change like any other: the destructor writes it, and the next open
    // finds no rows.
    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SettingsStoreTest, OpenReplacesWhatIsInMemory) {
  // This folder does not exist yet, so the second Open creates a store of its own there, with
  // nothing carried over from the first.
  fs::path other = temp.path() / "other";
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  store.SetInt("first", 1);
  ASSERT_TRUE(store.Open(other));  // closing the first store saves it
  EXPECT_FALSE(store.HasKey("first"));
  EXPECT_EQ(store.FilePath(), other / "settings.db");
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_EQ(store.GetInt("first"), 1);
}

// --- Saving ---

TEST_F(SettingsStoreTest, FailedSaveRollsBackAndKeepsMemory) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  store.SetInt("old", 1);
  // This save has to succeed before the trigger goes in. A store whose first write fails treats
  // the file as damaged and moves to a fresh one, so Save would return true and there would be no
  // rollback to look at.
  ASSERT_TRUE(store.Save());

  // Another program makes the insert of one key fail halfway through the save.
  RunSql(store.FilePath(),
         "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
         "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;");
  store.SetInt("a first", 2);
  store.SetInt("poison", 3);
  store.DeleteKey("old");
  size_t from = Log::Count();
  // The new values and the deletion belong to one transaction, so the refusal of "poison" must
  // undo all three changes.
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Log::Contains("refused by trigger", from));
  EXPECT_TRUE(Log::Contains(store.FilePath().string(), from));
  // The failed save leaves memory as the caller set it, ready for another try.
  EXPECT_EQ(store.GetInt("poison"), 3);

  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM settings ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    std::vector<std::string> keys;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // SQLite may reuse the returned text at the next step, so each key is copied into a string
      // right away.
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(keys, std::vector<std::string>{"old"});  // nothing of the failed save, not even "a first"
  }

  RunSql(store.FilePath(), "DROP TRIGGER refuse;");
  // Nothing is set again before this call: the store still knows what is unsaved, including the
  // deletion of "old", which is why that key is missing from the entries below.
  EXPECT_TRUE(store.Save());
  store.Close();
  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(temp.path()));
  EXPECT_EQ(reopened.Entries(), (Entries{{"a first", "2"}, {"poison", "3"}}));
}

TEST_F(SettingsStoreTest, WithoutAFileItWorksInMemoryAndSaysSo) {
  // An ordinary file stands where the path needs a folder, so the settings folder cannot be made
  // whatever the user's rights are.
  fs::path blocker = temp.path() / "a file";
  WriteBytes(blocker, "not a folder");
  SettingsStore store;
  size_t from = Log::Count();
  EXPECT_FALSE(store.Open(blocker / "settings"));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(Log::Contains("in memory only", from));
  EXPECT_TRUE(Log::Contains(blocker.string(), from));

  store.SetInt("coins", 5);
  store.SetString("name", "x");
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(store.GetString("name"), "x");
  // The mark is moved so that the next check looks for the line from Save and not the one from
  // Open.
  from = Log::Count();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Log::Contains("cannot save", from));
  // The file in the way is left as it was, neither replaced nor moved.
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

// --- Damaged store files ---

// A store with enough keys to span several pages, so cutting it short loses real content.
void WriteLargeStore(const fs::path& folder) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(folder));
  // 400 values of 60 characters are 24000 bytes before keys and overhead, about six pages of 4096.
  // The letter changes with i, so key 27 holds sixty b's.
  for (int i = 0; i < 400; ++i) store.SetString("key " + std::to_string(i), std::string(60, 'a' + i % 26));
  ASSERT_TRUE(store.Save());
}

// The damage function gets the folder and not the file, so a case can create settings.db from
// nothing, alter a good store or put a folder in its place.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& folder)> damage;
  bool isFolder;  // the damaged "file" is a folder, compared by existence rather than by bytes
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
protected:
  TempFolder temp;
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks) {
  fs::path file = temp.path() / "settings.db";
  GetParam().damage(temp.path());
  // This must be read before Open, which moves the damaged file away and puts a new one under the
  // same name.
  std::string damagedBytes = GetParam().isFolder ? "" : ReadBytes(file);

  size_t from = Log::Count();
  {
    SettingsStore store;
    // Open reports success even though the old file was unusable, and the fresh store starts
    // empty: no rows are rescued in these cases.
    ASSERT_TRUE(store.Open(temp.path()));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("TOTAL_COIN", 400);
    store.SetString("LAST_SCENE", "GameLstScene");
    ASSERT_TRUE(store.Save());
  }

  fs::path aside = CorruptName(temp.path(), 1);
  EXPECT_TRUE(Log::Contains(file.string(), from));
  EXPECT_TRUE(Log::Contains(aside.string(), from));
  std::vector<LogLine> lines = Log::Lines();
  bool errorNamesBoth = false;
  // Counts back from the end of the kept lines: if Count rose from 10 to 13, the last three are
  // examined.
  for (size_t i = lines.size() - (Log::Count() - from); i < lines.size(); ++i) {
    const LogLine& line = lines[i];
    // The closing quote matters: the file's path is also the start of the moved file's path, so
    // without it the new name alone would satisfy both searches.
    if (line.level == LogLevel::Error && line.text.find(file.string() + "'") != std::string::npos &&
        line.text.find(aside.string()) != std::string::npos) {
      errorNamesBoth = true;
    }
  }
  EXPECT_TRUE(errorNamesBoth);

  ASSERT_TRUE(fs::exists(aside));
  if (GetParam().isFolder) {
    EXPECT_TRUE(fs::is_directory(aside));
  } else {
    // The move keeps the damaged content byte for byte, so it can still be examined or recovered
    // by hand.
    EXPECT_EQ(ReadBytes(aside), damagedBytes);
  }

  size_t reopenFrom = Log::Count();
  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(temp.path()));
  EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 400);
  EXPECT_EQ(reopened.GetString("LAST_SCENE"), "GameLstScene");
  // The replacement is an ordinary good store, so opening it again logs nothing and moves nothing
  // more aside.
  EXPECT_FALSE(Log::Contains("settings store", reopenFrom));
  EXPECT_EQ(CountMovedAside(temp.path()), 1);
}

// The generator's sequence is fixed by the C++ standard, so a given seed yields the same bytes in
// every run and a failing case can be repeated.
std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 gen(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
  return bytes;
}

// Overwrites one page of the file with noise.
void OverwritePage(const fs::path& file, int page, uint32_t seed) {
  constexpr size_t PAGE_SIZE = 4096;
  std::string bytes = ReadBytes(file);
  // SQLite numbers pages from 1, so page 2 covers bytes 4096 to 8191. The whole page must lie
  // within the file, or the replacement would lengthen it or start past its end.
  ASSERT_GE(bytes.size(), page * PAGE_SIZE);
  bytes.replace((page - 1) * PAGE_SIZE, PAGE_SIZE, RandomBytes(PAGE_SIZE, seed));
  WriteBytes(file, bytes);
}

// The first page of the key index: damage there leaves every row readable by a plain scan.
int IndexRootPage(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr);
  int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return page;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"RandomBytes", [](const fs::path& f) { WriteBytes(f / "settings.db", RandomBytes(8192, 1)); },
                   false},
        DamageCase{"TextFile",
                   [](const fs::path& f) { WriteBytes(f / "settings.db", "TOTAL_COIN=150\nLAST_SCENE=x\n"); }, false},
        DamageCase{"OtherTable",
                   [](const fs::path& f) {
                     // A sound SQLite database that holds somebody else's table and no settings
                     // table is also treated as damage.
                     RunSql(f / "settings.db", "CREATE TABLE scores (name TEXT, points INTEGER);"
                                               "INSERT INTO scores VALUES ('a', 1);");
                   },
                   false},
        DamageCase{"WrongColumns",
                   [](const fs::path& f) {
                     // Here the table name is right but the columns are not, so checking for the
                     // name alone would let it through.
                     RunSql(f / "settings.db", "CREATE TABLE settings (k TEXT PRIMARY KEY, v TEXT);"
                                               "INSERT INTO settings VALUES ('TOTAL_COIN', '5');");
                   },
                   false},
        DamageCase{"RowWithoutValue",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     // The row has neither an int nor a text, so it has no kind; one such row
                     // among 400 good ones condemns the file.
                     RunSql(f / "settings.db", "INSERT INTO settings VALUES ('broken', NULL, NULL);");
                   },
                   false},
        DamageCase{"IntOutOfRange",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     // SQLite integers have 64 bits, so 9999999999 is stored without complaint,
                     // but it is above INT_MAX (2147483647) and would not fit the int that GetInt
                     // returns.
                     RunSql(f / "settings.db", "INSERT INTO settings VALUES ('huge', 9999999999, NULL);");
                   },
                   false},
        DamageCase{"Truncated",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     fs::resize_file(f / "settings.db", fs::file_size(f / "settings.db") / 2);
                   },
                   false},
        DamageCase{"HeaderOnly",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     // A SQLite header is 100 bytes long, so 60 cuts it off in the middle.
                     fs::resize_file(f / "settings.db", 60);
                   },
                   false},
        DamageCase{"TablePageOverwritten",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     // Page 1, with the header and the schema, stays intact; the noise only shows
                     // once page 2 is read.
                     OverwritePage(f / "settings.db", 2, 2);
                   },
                   false},
        DamageCase{"IndexPageOverwritten",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     int page = IndexRootPage(f / "settings.db");
                     // Stops both when no index was found (0) and when the page would be the
                     // first, whose loss would be header damage and not index damage.
                     ASSERT_GT(page, 1);
                     OverwritePage(f / "settings.db", page, 5);
                   },
                   false},
        DamageCase{"BrokenWithoutTheTable",
                   [](const fs::path& f) {
                     WriteLargeStore(f);
                     RunSql(f / "settings.db", "DROP TABLE settings;");
                     // The freed pages drop out of the free list: no table left, yet the file is damaged.
                     std::string bytes = ReadBytes(f / "settings.db");
                     // Offset 32 holds the number of the first free-list page and offset 36 the
                     // count of free pages, four bytes each. With both zero, the dropped table's
                     // pages belong to nothing, which an integrity check reports.
                     bytes.replace(32, 8, std::string(8, '\0'));
                     WriteBytes(f / "settings.db", bytes);
                   },
                   false},
        DamageCase{"FolderInItsPlace", [](const fs::path& f) { fs::create_directories(f / "settings.db" / "x"); },
                   true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, SecondDamageDoesNotOverwriteTheFirst) {
  fs::path file = temp.path() / "settings.db";
  WriteBytes(file, "first damaged store");
  {
    SettingsStore store;
    // Opening is enough to move the first damaged file to number 1 and leave a fresh store, which
    // the next write then spoils.
    ASSERT_TRUE(store.Open(temp.path()));
  }
  WriteBytes(file, "second damaged store");
  // A number taken by a leftover journal counts as taken too.
  WriteBytes(temp.path() / "settings.db.corrupt-2-journal", "stray journal");
  size_t from = Log::Count();
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(temp.path()));
    store.SetInt("after", 1);
  }

  EXPECT_EQ(ReadBytes(CorruptName(temp.path(), 1)), "first damaged store");
  // Number 2 is passed over although only its journal exists: SQLite would take that journal as
  // belonging to a database moved to that name.
  EXPECT_FALSE(fs::exists(CorruptName(temp.path(), 2)));
  EXPECT_EQ(ReadBytes(CorruptName(temp.path(), 3)), "second damaged store");
  EXPECT_TRUE(Log::Contains(CorruptName(temp.path(), 3).string(), from));
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_EQ(store.GetInt("after"), 1);
}

// SQLite treats a file of zero bytes as an empty database, so Open fills it in place, with no log
// line and nothing moved.
TEST_F(SettingsStoreTest, EmptyFileIsAFreshStoreNotDamage) {
  WriteBytes(temp.path() / "settings.db", "");
  size_t from = Log::Count();
  SettingsStore store;
  ASSERT_TRUE(store.Open(temp.path()));
  EXPECT_FALSE(Log::Contains("settings store", from));
  EXPECT_EQ(CountMovedAside(temp.path()), 0);
  store.SetInt("k", 1);
  EXPECT_TRUE(store.Save());
}

}  // namespace
}  // namespace eng
