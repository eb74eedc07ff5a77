// The analytics stand-in (clients layer): the dependency check, the switch, and events as JSON lines.
#include "clients/Analytics.h"

#include <fstream>

#include "clients/NetRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace analytics {

namespace {
bool gEnabled = true;

std::string Quote(const std::string& s) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fall into the
  // control-character branch; they pass through unchanged.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}
}  // namespace

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  clients::Runtime& rt = clients::Runtime::Get();
  // Goes through the network thread and back to the main queue, so onDone never runs inside this
  // call; the answer is Available every time.
  rt.Schedule(0, [&rt, onDone = std::move(onDone)] {
    rt.PostToMain([onDone] {
      if (onDone) onDone(DependencyStatus::Available);
    });
  });
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) { gEnabled = enabled; }

bool Analytics::CollectionEnabled() { return gEnabled; }

std::filesystem::path Analytics::EventFile() {
  const auto& dir = eng::Engine::Get().config().dataDir;
  return dir.empty() ? std::filesystem::path{} : dir / "analytics.jsonl";
}

// A switched-off client and a run with no data folder drop the event silently; a file that cannot
// be opened is logged.
void Analytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  if (!gEnabled) return;
  auto file = EventFile();
  if (file.empty()) return;
  // Opened and closed for each event, so no line waits in a buffer after the call returns.
  std::ofstream out(file, std::ios::app);
  if (!out) {
    eng::Log::Error("analytics: cannot write " + file.string());
    return;
  }
  out << "{\"event\":" << Quote(name) << ",\"params\":{" << Quote(parameterName) << ":" << Quote(value)
      << "},\"time\":" << eng::Engine::Get().time() << "}\n";
}

}  // namespace analytics
