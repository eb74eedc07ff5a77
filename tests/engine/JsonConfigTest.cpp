// Tests of the flat JSON settings reader: a good file, a missing one, malformed text with the fault and its
// place named in one error line, escapes, and values it skips or will not convert.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/JsonConfig.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Gives each test its own temporary folder, a way to write files into it, and a way to pick out
// the errors logged since a moment the test noted with Log::Count().
class JsonConfigTest : public ::testing::Test {
protected:
  // Binary mode keeps line ends and raw bytes as given. The temporary stream closes at the end of
  // its statement, so the file is complete when the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = folder / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Lines logged at Error level since from.
  static std::vector<std::string> ErrorsSince(size_t from) {
    std::vector<LogLine> lines = Log::Lines();
    std::vector<std::string> errors;
    // Count() goes on counting lines the full buffer has dropped, so the start is found from the
    // buffer's end. With from = 7, a count of 9 and 5 lines kept, the loop starts at 5 - 2 = 3.
    // All lines since from must still be in the buffer, with no Clear in between, or the unsigned
    // subtraction wraps.
    for (size_t i = lines.size() - (Log::Count() - from); i < lines.size(); ++i) {
      if (lines[i].level == LogLevel::Error) errors.push_back(lines[i].text);
    }
    return errors;
  }

  // Must stay declared above folder, which refers to its path: members are initialised in the
  // order of their declaration.
  testing::TempFolder temp;
  const fs::path& folder = temp.path;
};

TEST_F(JsonConfigTest, GoodFileGivesItsValues) {
  // The text also carries what editors leave behind: a byte order mark, a CRLF line end and spaces
  // around a colon. None of it may cause a log line.
  fs::path file = Write("settings.json",
                        "\xEF\xBB\xBF{\n"
                        "  \"storeUrl\": \"https://example.invalid/app?id=1\",\n"
                        "  \"fillRate\": 0.75,\n"
                        "  \"latencyMs\": -1.5e3,\n"
                        "  \"zero\": 0,\n"
                        "  \"testMode\": false,\n"
                        "  \"enabled\" : true ,\r\n"
                        "  \"empty\": \"\"\n"
                        "}\n");
  JsonConfig config;
  size_t from = Log::Count();
  ASSERT_TRUE(config.Load(file));
  EXPECT_EQ(Log::Count(), from);

  EXPECT_EQ(config.GetString("storeUrl", "x"), "https://example.invalid/app?id=1");
  EXPECT_DOUBLE_EQ(config.GetNumber("fillRate", 0), 0.75);
  EXPECT_DOUBLE_EQ(config.GetNumber("latencyMs", 0), -1500);
  // The fallbacks here differ from the stored values, so a value that was lost would show. A
  // stored 0, false or empty string must not be taken for an absent key.
  EXPECT_DOUBLE_EQ(config.GetNumber("zero", 9), 0);
  EXPECT_FALSE(config.GetBool("testMode", true));
  EXPECT_TRUE(config.GetBool("enabled", false));
  EXPECT_EQ(config.GetString("empty", "x"), "");
  EXPECT_TRUE(config.Has("empty"));
  EXPECT_FALSE(config.Has("absent"));
  EXPECT_EQ(config.GetString("absent", "fallback"), "fallback");
}

// Values are not converted between kinds: the string "1" is neither a number nor true, and the
// number 1 is neither a string nor true. A null is as good as no key.
TEST_F(JsonConfigTest, OtherKindGivesTheFallback) {
  JsonConfig config;
  ASSERT_TRUE(config.LoadFromString(R"({"s": "1", "n": 1, "b": true, "nothing": null})", "kinds"));
  EXPECT_DOUBLE_EQ(config.GetNumber("s", -1), -1);
  EXPECT_FALSE(config.GetBool("s", false));
  EXPECT_EQ(config.GetString("n", "fb"), "fb");
  EXPECT_FALSE(config.GetBool("n", false));
  EXPECT_EQ(config.GetString("b", "fb"), "fb");
  EXPECT_DOUBLE_EQ(config.GetNumber("b", -1), -1);
  EXPECT_FALSE(config.Has("nothing"));
}

TEST_F(JsonConfigTest, EscapesBecomeTheirCharacters) {
  JsonConfig config;
  ASSERT_TRUE(config.LoadFromString(
      R"({"all": "q\" b\\ s\/ \b\f\n\r\t", "u": "\u00e9\u4e2d\ud83d\ude00", "raw": "é中", "k\"ey": 1})", "escapes"));
  // The escaped slash becomes a plain one, with no backslash left.
  EXPECT_EQ(config.GetString("all", ""), "q\" b\\ s/ \b\f\n\r\t");
  // The escapes come out as UTF-8. The first two give two and three bytes; the surrogate pair
  // d83d, de00 joins into the one code point 1F600, which takes four bytes.
  EXPECT_EQ(config.GetString("u", ""), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(config.GetString("raw", ""), "é中");
  // Keys are unescaped like values, so the lookup uses the plain quote.
  EXPECT_DOUBLE_EQ(config.GetNumber("k\"ey", 0), 1);
}

TEST_F(JsonConfigTest, LaterDuplicateKeyWins) {
  JsonConfig config;
  ASSERT_TRUE(config.LoadFromString(R"({"a": 1, "a": "two", "b": 1, "b": null})", "dupes"));
  EXPECT_EQ(config.GetString("a", ""), "two");
  // A later null takes away the value an earlier duplicate had set.
  EXPECT_FALSE(config.Has("b"));
}

TEST_F(JsonConfigTest, NestedValuesAreSkippedWithAWarning) {
  JsonConfig config;
  size_t from = Log::Count();
  ASSERT_TRUE(config.LoadFromString(R"({"ads": {"ids": [1, "x", {"deep": [[]]}], "on": true}, "after": 2})",
                                    "nested.json"));
  EXPECT_FALSE(config.Has("ads"));
  // Reading the key after the nested object shows that the skip ended at the right bracket, past
  // the inner lists and objects.
  EXPECT_DOUBLE_EQ(config.GetNumber("after", 0), 2);
  EXPECT_TRUE(Log::Contains("nested.json", from));
  EXPECT_TRUE(Log::Contains("'ads'", from));
  // Skipping is no error: the load succeeds, and the line naming the source and the key is below
  // Error level.
  EXPECT_TRUE(ErrorsSince(from).empty());

  // A file rejected later on warns about nothing it skipped on the way.
  from = Log::Count();
  EXPECT_FALSE(config.LoadFromString(R"({"ads": {"on": true}, "after": })", "rejected.json"));
  // The one new line is the error itself, so warnings about skipped values have to wait until the
  // whole text has been accepted.
  EXPECT_EQ(Log::Count(), from + 1);
  EXPECT_FALSE(Log::Contains("'ads'", from));
}

TEST_F(JsonConfigTest, MissingFileGivesOneErrorAndAnEmptyConfig) {
  JsonConfig config;
  // Puts a value in first, so that the check for "a" below proves a failed load empties the config
  // and does not leave the old values in force.
  ASSERT_TRUE(config.LoadFromString(R"({"a": 1})", "before"));
  fs::path file = folder / "absent.json";
  size_t from = Log::Count();
  EXPECT_FALSE(config.Load(file));
  std::vector<std::string> errors = ErrorsSince(from);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  // Counts lines of every level, so no warning may come along with the error.
  EXPECT_EQ(Log::Count(), from + 1);
  EXPECT_FALSE(config.Has("a"));
  EXPECT_DOUBLE_EQ(config.GetNumber("a", 5), 5);
}

TEST_F(JsonConfigTest, MalformedTextGivesOneErrorNamingItsFault) {
  struct Case {
    std::string text;
    std::string fault;
  };
  // Each fault is a part of the expected message. Texts such as 01 and 0x10 begin as numbers and
  // fail as malformed ones, while .5 and +1 never begin a value. 1e999 is well formed but too
  // large for a double. The last row puts the key in front of 100 opening brackets to pass the
  // nesting limit.
  const Case cases[] = {
      {"", "empty"},
      {"  \n ", "empty"},
      {"[1, 2]", "not an object"},
      {"\"text\"", "not an object"},
      {"{", "expected a key"},
      {R"({"a": 1)", "not closed"},
      {R"({"a": 1,})", "expected a key"},
      {R"({a: 1})", "expected a key"},
      {R"({"a" 1})", "expected ':'"},
      {R"({"a": })", "expected a value"},
      {R"({"a": tru})", "expected a value"},
      {R"({"a": True})", "expected a value"},
      {R"({"a": NaN})", "expected a value"},
      {R"({"a": 'x'})", "expected a value"},
      {R"({"a": "x})", "string is not closed"},
      {"{\"a\": \"line\nbreak\"}", "control character"},
      {"{\"a\": \"\xff\xfe\"}", "not UTF-8"},
      {R"({"a": "\q"})", "unknown escape"},
      {R"({"a": "\u12"})", "four hex digits"},
      {R"({"a": "\ud800"})", "lone high surrogate"},
      {R"({"a": "\udc00"})", "lone low surrogate"},
      {R"({"a": 01})", "malformed number"},
      {R"({"a": 1.})", "malformed number"},
      {R"({"a": .5})", "expected a value"},
      {R"({"a": +1})", "expected a value"},
      {R"({"a": 1e})", "malformed number"},
      {R"({"a": 0x10})", "malformed number"},
      {R"({"a": 1e999})", "out of range"},
      {R"({"a": 1 2})", "expected ','"},
      {R"({"a": 1} {"b": 2})", "after the object"},
      {R"({"a": [1, 2})", "expected ',' or ']'"},
      {R"({"a": {"b": 1})", "not closed"},
      {std::string(100, '[').insert(0, "{\"a\": "), "nested too deep"},
  };
  for (const Case& c : cases) {
    JsonConfig config;
    size_t from = Log::Count();
    EXPECT_FALSE(config.LoadFromString(c.text, "case.json")) << c.text;
    std::vector<std::string> errors = ErrorsSince(from);
    // An assertion, because errors[0] is read next. A wrong count ends the test at that case,
    // whereas a wrong message lets the later cases run.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_NE(errors[0].find("case.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << c.text << " -> " << errors[0];
  }
}

TEST_F(JsonConfigTest, FaultPlaceIsGivenAsLineAndColumn) {
  struct Case {
    std::string text;
    std::string place;
  };
  // Lines and columns count from 1. In the first case two spaces, the quoted key, the colon and a
  // space fill columns 1 to 7, so the bad word starts at 8. A missing comma is reported where the
  // next key starts. In the bracket case 64 are let through and the 65th is refused. Text that
  // ends early is placed one past its last character: seven characters, column 8.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": tru\n}", "at line 3, column 8"},
      {"{\n\"a\": 1\n\"b\": 2}", "at line 3, column 1"},
      {"\n\n  [1]", "at line 3, column 3"},
      {"{\"a\":\n" + std::string(70, '['), "at line 2, column 65"},
      {"{\"a\": 1", "at line 1, column 8"},
  };
  for (const Case& c : cases) {
    JsonConfig config;
    size_t from = Log::Count();
    EXPECT_FALSE(config.LoadFromString(c.text, "place.json"));
    EXPECT_TRUE(Log::Contains(c.place, from)) << c.text << " -> " << Log::Lines().back().text;
  }
}

// A file far larger than any settings file is refused from its size alone, and a key of raw bytes is quoted
// printably.
TEST_F(JsonConfigTest, HugeFileIsRefusedUnreadAndOddKeysAreQuotedPrintably) {
  fs::path file = folder / "huge.json";
  std::ofstream(file) << "{}";
  fs::resize_file(file, 100u << 20);  // sparse: nothing is written, and a read would see 100 MB
  JsonConfig config;
  size_t from = Log::Count();
  EXPECT_FALSE(config.Load(file));
  std::vector<std::string> errors = ErrorsSince(from);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  // 100u << 20 is 104857600: the message has to give the size that led to the refusal.
  EXPECT_NE(errors[0].find("104857600 bytes"), std::string::npos) << errors[0];

  from = Log::Count();
  // The control characters are written as escapes because raw ones in a string are a fault.
  // Decoded, they are part of the key, and the warning about the skipped list must show them as
  // visible \x07 and \x1b.
  ASSERT_TRUE(config.LoadFromString("{\"bell\\u0007\\u001b[2J\": [1]}", "odd.json"));
  std::vector<LogLine> lines = Log::Lines();
  // Exactly one new line, which also makes lines.back() below the warning in question.
  ASSERT_EQ(Log::Count(), from + 1);
  EXPECT_NE(lines.back().text.find("'bell\\x07\\x1b[2J'"), std::string::npos) << lines.back().text;
}

TEST_F(JsonConfigTest, MalformedFileIsNamedAndDropsEarlierValues) {
  // The first line is good and the fault comes on the second, so a value has already been read
  // when the load fails.
  fs::path file = Write("broken.json", "{\"fillRate\": 0.5,\n\"latency\": }");
  JsonConfig config;
  ASSERT_TRUE(config.LoadFromString(R"({"fillRate": 1})", "before"));
  size_t from = Log::Count();
  EXPECT_FALSE(config.Load(file));
  std::vector<std::string> errors = ErrorsSince(from);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
  EXPECT_FALSE(config.Has("fillRate"));
  // The fallback 0.25 differs both from the earlier 1 and from the file's 0.5, so neither an old
  // nor a half-read value can pass for it.
  EXPECT_DOUBLE_EQ(config.GetNumber("fillRate", 0.25), 0.25);
}

// The path exists but cannot be read as a file. That must end like a missing file, in one error
// naming the path, and not as an empty success.
TEST_F(JsonConfigTest, FolderInPlaceOfTheFileIsAnError) {
  fs::create_directories(folder / "settings.json");
  JsonConfig config;
  size_t from = Log::Count();
  EXPECT_FALSE(config.Load(folder / "settings.json"));
  std::vector<std::string> errors = ErrorsSince(from);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((folder / "settings.json").string()), std::string::npos);
}

}  // namespace
}  // namespace eng
