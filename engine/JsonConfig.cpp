// Flat settings objects read through nlohmann-json's event parser. Nested objects and arrays are parsed for
// syntax and then skipped with a warning, so one unsupported entry does not cost the whole file; the parser's
// own faults are put into this program's words, with the line and column where they are.
#include "engine/JsonConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

using Json = nlohmann::json;
using Value = std::variant<std::string, double, bool>;
using Values = std::map<std::string, Value, std::less<>>;

// Objects and arrays inside the top-level object may go this deep; deeper is refused, not parsed.
constexpr int MAX_DEPTH = 64;
// A settings file is a few hundred bytes; anything this large is not one and is refused unread.
constexpr uintmax_t MAX_FILE_BYTES = 1 << 20;

// A character iterator that records how far the parser has read, so a fault found in an event (not by the
// parser) can still be placed.
class TrackedChars {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedChars(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
  reference operator*() const { return *at_; }
  TrackedChars& operator++() {
    ++at_;
    if (at_ > *furthest_) *furthest_ = at_;
    return *this;
  }
  TrackedChars operator++(int) {
    TrackedChars before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedChars& other) const { return at_ == other.at_; }
  bool operator!=(const TrackedChars& other) const { return at_ != other.at_; }

private:
  const char* at_;
  const char** furthest_;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
         c == '-' || c == '_';
}
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string Place(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "at line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Receives the parser's events: keeps the flat values of the top-level object, passes over nested ones, and
// turns a parser fault into one sentence with its place.
class FlatReader final : public nlohmann::json_sax<Json> {
public:
  FlatReader(std::string_view text, const char** furthest) : text_(text), furthest_(furthest) {}

  bool null() override { return Flat(std::nullopt); }
  bool boolean(bool v) override { return Flat(Value(v)); }
  bool number_integer(number_integer_t v) override { return Flat(Value(static_cast<double>(v))); }
  bool number_unsigned(number_unsigned_t v) override { return Flat(Value(static_cast<double>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Flat(Value(static_cast<double>(v))); }
  bool string(string_t& v) override { return Flat(Value(std::move(v))); }
  bool binary(binary_t&) override { return Flat(std::nullopt); }
  bool key(string_t& k) override {
    if (depth_ == 1) key_ = k;
    lastKey_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) override {
    Describe(position, lastToken, ex.id, ex.what());
    return false;
  }

  Values values;
  std::vector<std::string> skipped;  // keys whose nested value was passed over
  std::string fault;                 // empty while the text reads well

private:
  bool Flat(std::optional<Value> v) {
    if (depth_ == 0) return Fail("the top level is not an object", FirstNonSpace());
    if (depth_ > 1) return true;
    if (v) {
      values[key_] = std::move(*v);
    } else {
      values.erase(key_);
    }
    return true;
  }

  bool Open(bool object) {
    if (depth_ == 0) {
      if (!object) return Fail("the top level is not an object", FirstNonSpace());
      seenTop_ = true;
      depth_ = 1;
      return true;
    }
    if (depth_ == 1) {
      values.erase(key_);
      skipped.push_back(key_);
    }
    if (++depth_ > MAX_DEPTH + 1) return Fail("values nested too deep", Consumed() - 1);
    return true;
  }

  bool Close() {
    --depth_;
    return true;
  }

  bool Fail(const std::string& what, size_t offset) {
    if (fault.empty()) fault = what + " " + Place(text_, offset);
    return false;
  }

  size_t Consumed() const { return static_cast<size_t>(*furthest_ - text_.data()); }

  size_t FirstNonSpace() const {
    size_t at = text_.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (at < text_.size() && IsSpace(text_[at])) ++at;
    return at;
  }

  // Where the token that failed begins: back from the last character read, over blanks, then over the word.
  size_t WordStart(size_t end) const {
    size_t at = end;
    while (at > 0 && IsSpace(text_[at - 1])) --at;
    if (at > 0 && !IsWordChar(text_[at - 1])) return at - 1;
    while (at > 0 && IsWordChar(text_[at - 1])) --at;
    return at;
  }

  void Describe(size_t position, const std::string& lastToken, int id, std::string_view message) {
    bool atEnd = position > text_.size() || Contains(message, "unexpected end of input");
    size_t end = std::min(position, text_.size());
    size_t start = atEnd ? text_.size() : WordStart(end);
    // A whole string or number read where it does not belong is exactly the parser's last token.
    bool unexpectedNumber = Contains(message, "unexpected number literal");
    if ((unexpectedNumber || Contains(message, "unexpected string literal")) && lastToken.size() <= end)
      start = end - lastToken.size();
    // A number with letters or digits stuck to it ("01", "0x10", "1true") reads as a number and then a stray token.
    bool gluedToNumber =
        start < text_.size() && ((unexpectedNumber && start > 0 && IsWordChar(text_[start - 1])) ||
                                 (!unexpectedNumber && ((text_[start] >= '0' && text_[start] <= '9') || text_[start] == '-')));

    std::string what;
    if (id == 406) {
      what = "number out of range";
      if (lastToken.size() <= end) start = end - lastToken.size();
    } else if (Contains(message, "; expected end of input")) {
      what = "unexpected text after the object";
    } else if (Contains(message, "invalid string:")) {
      start = end > 0 ? end - 1 : 0;
      if (Contains(message, "missing closing quote")) {
        what = "a string is not closed";
      } else if (Contains(message, "control character")) {
        what = "a control character inside a string";
      } else if (Contains(message, "after backslash")) {
        what = "an unknown escape";
      } else if (Contains(message, "4 hex digits")) {
        what = "a \\u escape needs four hex digits";
      } else if (Contains(message, "must be followed by U+DC00")) {
        what = "a \\u escape with a lone high surrogate";
      } else if (Contains(message, "must follow U+D800")) {
        what = "a \\u escape with a lone low surrogate";
      } else {
        what = "a string holds bytes that are not UTF-8";
      }
    } else if (Contains(message, "invalid number")) {
      what = "malformed number";
    } else if (Contains(message, "while parsing object key")) {
      what = "expected a key in double quotes";
    } else if (Contains(message, "while parsing object separator")) {
      what = "expected ':' after key '" + Excerpt(lastKey_) + "'";
    } else if (Contains(message, "while parsing object -") || Contains(message, "while parsing array -")) {
      bool object = Contains(message, "while parsing object -");
      if (atEnd) {
        what = depth_ > 1 ? (object ? "an object is not closed" : "an array is not closed") : "the object is not closed";
      } else if (gluedToNumber) {
        what = "malformed number";
      } else {
        what = object ? "expected ',' or '}'" : "expected ',' or ']'";
      }
    } else if (Contains(message, "while parsing value") && !seenTop_) {
      what = FirstNonSpace() >= text_.size() ? "the file is empty" : "the top level is not an object";
      start = FirstNonSpace();
    } else {
      what = "expected a value";
    }
    Fail(what, start);
  }

  std::string_view text_;
  const char** furthest_;
  int depth_ = 0;  // 1 inside the top-level object
  bool seenTop_ = false;
  std::string key_;      // the current key of the top-level object
  std::string lastKey_;  // the last key read at any depth, for a missing ':'
};

}  // namespace

bool JsonConfig::Load(const fs::path& file) {
  values_.clear();
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) {
    Log::Error("config '" + file.string() + "' is missing; using built-in defaults");
    return false;
  }
  if (fs::is_directory(status)) {
    Log::Error("config '" + file.string() + "' cannot be read (it is a folder); using built-in defaults");
    return false;
  }
  uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > MAX_FILE_BYTES) {
    Log::Error("config '" + file.string() + "' is refused: it holds " + std::to_string(size) + " bytes, more than the " +
               std::to_string(MAX_FILE_BYTES) + " a settings file may; using built-in defaults");
    return false;
  }
  // stdio rather than a stream: a stream's read error is an exception, and this must only report.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    Log::Error("config '" + file.string() + "' cannot be read (" + std::generic_category().message(errno) +
               "); using built-in defaults");
    return false;
  }
  std::string text;
  char buffer[8192];
  bool tooLarge = false;
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    text.append(buffer, got);
    if (text.size() > MAX_FILE_BYTES) {
      tooLarge = true;  // it grew after its size was taken
      break;
    }
  }
  bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed || tooLarge) {
    Log::Error("config '" + file.string() + "' cannot be read (" + (tooLarge ? "it is too large" : "read error") +
               "); using built-in defaults");
    return false;
  }
  return LoadFromString(text, file.string());
}

bool JsonConfig::LoadFromString(std::string_view text, std::string_view nameForErrors) {
  values_.clear();
  const char* furthest = text.data();
  FlatReader reader(text, &furthest);
  bool read = Json::sax_parse(TrackedChars(text.data(), &furthest), TrackedChars(text.data() + text.size(), &furthest),
                              &reader, nlohmann::detail::input_format_t::json, true, false);
  if (!read || !reader.fault.empty()) {
    std::string fault = reader.fault.empty() ? "unreadable" : reader.fault;
    Log::Error("config '" + std::string(nameForErrors) + "' is malformed (" + fault + "); using built-in defaults");
    return false;
  }
  for (const std::string& key : reader.skipped) {
    Log::Warning("config '" + std::string(nameForErrors) + "': ignoring key '" + Excerpt(key) +
                 "', nested objects and arrays are not supported");
  }
  values_ = std::move(reader.values);
  return true;
}

std::string JsonConfig::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

double JsonConfig::GetNumber(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const double* value = std::get_if<double>(&it->second);
  return value ? *value : fallback;
}

bool JsonConfig::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const bool* value = std::get_if<bool>(&it->second);
  return value ? *value : fallback;
}

bool JsonConfig::Has(const std::string& key) const { return values_.find(key) != values_.end(); }

}  // namespace eng
