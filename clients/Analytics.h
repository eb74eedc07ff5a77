// Stand-in analytics client: the dependency check, the collection switch and logged events, which go as JSON
// lines to analytics.jsonl in the data folder (nothing is written when the run keeps no data folder).
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace analytics {

enum class DependencyStatus { Available, Unavailable };

class Analytics {
public:
  static constexpr const char* EventLevelStart = "level_start";

  // The result arrives on the main thread in a later frame.
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool CollectionEnabled();
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
  // The file events go to in this run; empty when there is no data folder.
  static std::filesystem::path EventFile();
};

}  // namespace analytics
