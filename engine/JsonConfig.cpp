// A small strict JSON reader for flat settings objects. Nested objects and arrays are parsed for syntax and
// then skipped with a warning, so one unsupported entry does not cost the whole file.
#include "engine/JsonConfig.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

using Value = std::variant<std::string, double, bool>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr int MAX_DEPTH = 64;

class Parser {
public:
  Parser(std::string_view text, std::string_view name) : text_(text), name_(name) {}

  bool ParseDocument(Values& out) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    SkipSpace();
    if (AtEnd()) return Fail("the file is empty");
    if (Peek() != '{') return Fail("the top level is not an object");
    ++pos_;
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
      ++pos_;
    } else {
      for (;;) {
        SkipSpace();
        if (AtEnd() || Peek() != '"') return Fail("expected a key in double quotes");
        std::string key;
        if (!ParseString(key)) return false;
        SkipSpace();
        if (AtEnd() || Peek() != ':') return Fail("expected ':' after key '" + key + "'");
        ++pos_;
        SkipSpace();
        std::optional<Value> value;
        bool nested = false;
        if (!ParseValue(value, nested, 1)) return false;
        if (value) {
          out[key] = std::move(*value);
        } else {
          out.erase(key);
          if (nested) skipped_.push_back(key);
        }
        SkipSpace();
        if (AtEnd()) return Fail("the object is not closed");
        if (Peek() == ',') {
          ++pos_;
          continue;
        }
        if (Peek() == '}') {
          ++pos_;
          break;
        }
        return Fail("expected ',' or '}'");
      }
    }
    SkipSpace();
    if (!AtEnd()) return Fail("unexpected text after the object");
    return true;
  }

  const std::string& Error() const { return error_; }
  // Keys whose nested object or array was passed over, for a warning once the whole text has parsed.
  const std::vector<std::string>& Skipped() const { return skipped_; }

private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
  }

  bool Fail(const std::string& fault) {
    if (!error_.empty()) return false;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = fault + " at line " + std::to_string(line) + ", column " + std::to_string(column);
    return false;
  }

  // A flat value lands in value; null leaves it empty; an object or array leaves it empty and sets nested.
  bool ParseValue(std::optional<Value>& value, bool& nested, int depth) {
    if (AtEnd()) return Fail("expected a value");
    char c = Peek();
    if (c == '"') {
      std::string text;
      if (!ParseString(text)) return false;
      value = std::move(text);
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      double number = 0;
      if (!ParseNumber(number)) return false;
      value = number;
      return true;
    }
    if (ParseWord("true")) {
      value = true;
      return true;
    }
    if (ParseWord("false")) {
      value = false;
      return true;
    }
    if (ParseWord("null")) return true;
    if (c == '{' || c == '[') {
      nested = true;
      return SkipNested(depth);
    }
    return Fail("expected a value");
  }

  bool ParseWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    size_t end = pos_ + word.size();
    if (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) return false;
    pos_ = end;
    return true;
  }

  bool SkipNested(int depth) {
    if (depth > MAX_DEPTH) return Fail("values nested too deep");
    char open = Peek();
    char close = open == '{' ? '}' : ']';
    ++pos_;
    SkipSpace();
    if (!AtEnd() && Peek() == close) {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (open == '{') {
        std::string key;
        if (AtEnd() || Peek() != '"') return Fail("expected a key in double quotes");
        if (!ParseString(key)) return false;
        SkipSpace();
        if (AtEnd() || Peek() != ':') return Fail("expected ':' after key '" + key + "'");
        ++pos_;
        SkipSpace();
      }
      std::optional<Value> ignored;
      bool nested = false;
      if (!ParseValue(ignored, nested, depth + 1)) return false;
      SkipSpace();
      if (AtEnd()) return Fail(open == '{' ? "an object is not closed" : "an array is not closed");
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == close) {
        ++pos_;
        return true;
      }
      return Fail(std::string("expected ',' or '") + close + "'");
    }
  }

  bool ParseNumber(double& out) {
    size_t start = pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
      return pos_ > from;
    };
    if (Peek() == '-') ++pos_;
    if (!AtEnd() && Peek() == '0') {
      ++pos_;
    } else if (!digits()) {
      return Fail("malformed number");
    }
    if (!AtEnd() && Peek() == '.') {
      ++pos_;
      if (!digits()) return Fail("malformed number");
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      ++pos_;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
      if (!digits()) return Fail("malformed number");
    }
    if (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '.')) {
      return Fail("malformed number");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    auto [end, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range) {
      pos_ = start;
      return Fail("number out of range");
    }
    if (ec != std::errc() || end != last) {
      pos_ = start;
      return Fail("malformed number");
    }
    return true;
  }

  bool ParseHex4(uint32_t& out) {
    if (text_.size() - pos_ < 4) return Fail("a \\u escape needs four hex digits");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_ + i];
      out <<= 4;
      if (c >= '0' && c <= '9') {
        out |= static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        out |= static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        out |= static_cast<uint32_t>(c - 'A' + 10);
      } else {
        return Fail("a \\u escape needs four hex digits");
      }
    }
    pos_ += 4;
    return true;
  }

  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool ParseString(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (AtEnd()) return Fail("a string is not closed");
      char c = Peek();
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      if (AtEnd()) return Fail("a string is not closed");
      char e = Peek();
      ++pos_;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!ParseHex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a \\u escape with a lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // JSON spells characters beyond the first plane as a surrogate pair of two escapes.
            if (text_.substr(pos_, 2) != "\\u") return Fail("a \\u escape with a lone high surrogate");
            pos_ += 2;
            uint32_t low = 0;
            if (!ParseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a \\u escape with a lone high surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          --pos_;
          return Fail(std::string("an unknown escape '\\") + e + "'");
      }
    }
  }

  std::string_view text_;
  std::string_view name_;
  size_t pos_ = 0;
  std::string error_;
  std::vector<std::string> skipped_;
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
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("config '" + file.string() + "' cannot be read; using built-in defaults");
    return false;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return LoadFromString(text, file.string());
}

bool JsonConfig::LoadFromString(std::string_view text, std::string_view nameForErrors) {
  values_.clear();
  Values parsed;
  Parser parser(text, nameForErrors);
  if (!parser.ParseDocument(parsed)) {
    Log::Error("config '" + std::string(nameForErrors) + "' is malformed (" + parser.Error() +
               "); using built-in defaults");
    return false;
  }
  for (const std::string& key : parser.Skipped()) {
    Log::Warning("config '" + std::string(nameForErrors) + "': ignoring key '" + key +
                 "', nested objects and arrays are not supported");
  }
  values_ = std::move(parsed);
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
