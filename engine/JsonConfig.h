// A flat JSON object of string, number and true/false settings: the program's assets/settings.json and the
// settings of the ad-network stand-ins. Callers ask with a fallback, so a missing file means built-in defaults.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class JsonConfig {
public:
  // A missing or malformed file gives one error line naming it (and, when malformed, the fault and where it
  // is) and leaves the config empty; the result is then false. A good file replaces what was loaded before.
  bool Load(const std::filesystem::path& file);
  bool LoadFromString(std::string_view text, std::string_view nameForErrors);

  // Each getter gives the fallback when the key is absent or holds another kind of value.
  std::string GetString(const std::string& key, const std::string& fallback) const;
  double GetNumber(const std::string& key, double fallback) const;
  bool GetBool(const std::string& key, bool fallback) const;
  // False for absent keys and for keys whose value was null, a nested object or an array (those are skipped).
  bool Has(const std::string& key) const;

private:
  using Value = std::variant<std::string, double, bool>;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
