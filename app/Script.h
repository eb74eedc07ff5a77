// The headless script: one step per line, parsed whole before anything runs, then played on the headless driver.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HeadlessDriver.h"

namespace app {

enum class StepKind { Seed, Wait, Tap, TapObj, Drag, Pinch, Shot, ExpectScene, ExpectLog, ExpectText, Settings };

struct Step {
  StepKind kind;
  int line = 0;
  std::vector<float> nums;  // coordinates, gaps and seconds in the order written
  std::string name;         // object name or path, scene name, file
  std::string text;         // expected text
  uint32_t seed = 0;
};

struct ParsedScript {
  std::vector<Step> steps;
  int errorLine = 0;   // 0: no error
  std::string error;
};

// Far more than any script a person writes; a larger file is refused before it is read.
constexpr uintmax_t MAX_SCRIPT_BYTES = 1 << 20;

// The whole text of a script file. No value, with error set to one line naming the file and the cause, when
// it is missing, a folder or another non-file, unreadable, or larger than MAX_SCRIPT_BYTES.
std::optional<std::string> LoadScriptFile(const std::filesystem::path& file, std::string& error);

// Blank lines and lines starting with "#" are skipped.
ParsedScript ParseScript(std::string_view text);

// Plays the steps; every expectation that fails prints "line N: ..." with what was seen and stops the run.
// firstScene is loaded before the first step that is not a seed. Returns 0 when the script ran through, 1 on a
// failed expectation, 2 when a screenshot cannot be written (a shot makes its own folder, none above it).
int RunScript(const std::vector<Step>& steps, eng::HeadlessDriver& driver, const std::string& firstScene,
              std::ostream& out);

}  // namespace app
