// The engine's log: one mutex-guarded buffer, an stderr echo and an optional sink.
// Worker threads (the ad-network stand-ins) log through here as well as the main thread.
#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace eng {

namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  size_t dropped = 0;  // lines pushed out of the front since the last Clear
  bool echo = true;
  std::function<void(const LogLine&)> sink;
};

LogState& State() {
  // Never destroyed, so threads still running at exit and static destructors can log safely.
  static LogState* state = new LogState();
  return *state;
}

// Guards against a sink that logs: its own lines must not reach it again.
thread_local bool insideSink = false;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "[?] ";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  LogLine line{level, std::string(text)};
  std::function<void(const LogLine&)> sink;
  {
    std::lock_guard lock(state.mutex);
    if (state.echo) {
      // One write per line, under the lock, so lines from different threads never interleave on stderr
      // and appear in buffer order.
      std::string out = Prefix(level);
      out += line.text;
      out += '\n';
      std::fwrite(out.data(), 1, out.size(), stderr);
    }
    state.lines.push_back(line);
    if (state.lines.size() > MAX_LINES) {
      state.lines.pop_front();
      ++state.dropped;
    }
    if (!insideSink) sink = state.sink;
  }
  // The sink runs outside the lock so it may take its time or log without deadlocking.
  if (sink) {
    struct Guard {
      Guard() { insideSink = true; }
      ~Guard() { insideSink = false; }
    } guard;
    sink(line);
  }
}

std::vector<LogLine> Log::Lines() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return {state.lines.begin(), state.lines.end()};
}

size_t Log::Count() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.dropped + state.lines.size();
}

bool Log::Contains(std::string_view part, size_t fromIndex) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  size_t start = fromIndex > state.dropped ? fromIndex - state.dropped : 0;
  for (size_t i = start; i < state.lines.size(); ++i) {
    if (state.lines[i].text.find(part) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.lines.clear();
  state.dropped = 0;
}

void Log::SetEcho(bool toStderr) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.echo = toStderr;
}

void Log::SetSink(std::function<void(const LogLine&)> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

std::string Excerpt(std::string_view text, size_t maxChars) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (out.size() >= maxChars) {
      out += "...";
      break;
    }
    auto c = static_cast<unsigned char>(text[k]);
    if (c >= 0x20 && c < 0x7f) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

}  // namespace eng
