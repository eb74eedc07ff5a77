// The engine's log: debug, warning and error lines to stderr, to an optional sink and to a buffer tests read.
// It sits at the bottom of the engine, below everything else, and is safe to call from any thread.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// At most maxChars characters of outside input, fit for one log line: bytes outside printable ASCII as \xNN,
// and "..." where it was cut.
std::string Excerpt(std::string_view text, size_t maxChars = 40);

class Log {
public:
  static void Debug(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  // Copy of the buffer, oldest first. The buffer keeps the newest MAX_LINES lines.
  static std::vector<LogLine> Lines();
  // Number of lines logged since the last Clear. Equal to Lines().size() until the buffer overflows; after
  // that it keeps counting, so an index taken from Count() still means "the lines after this point".
  static size_t Count();
  // True when a line with index >= fromIndex (counted as Count() counts) contains part.
  static bool Contains(std::string_view part, size_t fromIndex = 0);
  static void Clear();

  // Default true: "[debug] text", "[warning] text", "[error] text" on stderr.
  static void SetEcho(bool toStderr);
  // An extra receiver of every line (the headless driver prints to stdout); an empty function removes it.
  // Lines the sink itself logs are buffered and echoed but not sent back to it.
  static void SetSink(std::function<void(const LogLine&)> sink);

  static constexpr size_t MAX_LINES = 100000;

private:
  static void Write(LogLevel level, std::string_view text);
};

}  // namespace eng
