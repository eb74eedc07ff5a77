// Option parsing and the search for the resource folder.
#include "app/Options.h"

#include <charconv>
#include <set>

#ifndef PUZZLES_SOURCE_DIR
// Applies when the build does not define the path: the last place FindResources tries is then the
// working directory.
#define PUZZLES_SOURCE_DIR "."
#endif

namespace app {

const char* Usage() {
  return "usage: puzzles [--size WxH] [--dpi N] [--data-dir DIR] [--resources DIR] [--frame-stats FILE]\n"
         "       puzzles --headless --script FILE [--size WxH] [--dpi N] [--data-dir DIR] [--resources DIR]\n"
         "               [--frame-stats FILE]\n";
}

// Succeeds only if the whole text is used up: "750px" is refused although 750 was read, and out
// then already holds 750. An empty text, a leading blank and a plus sign are refused too.
template <class T> static bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Serves only the check for repeated options. An option added to the chain below must be added
  // here as well, or its second value would replace the first unnoticed.
  static const std::set<std::string> known{"--headless", "--fixed-step", "--script", "--size", "--dpi",
                                           "--data-dir", "--resources", "--frames", "--shot", "--frame-stats"};
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second value would silently win over the first; which one was meant cannot be known.
    if (known.count(a) && !given.insert(a).second) {
      error = "option " + a + " is given twice";
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like, so "--script --headless" makes "--headless"
    // the script's name. Advancing i keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      // Splits at the first x: "750x1334" gives 750 and 1334, while "100x200x3" leaves "200x3",
      // which ParseNumber refuses.
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width < 100 || o.height < 100 || o.width > 8192 || o.height > 8192) {
        error = "--size wants WxH with each side 100 to 8192, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--dpi") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.dpi) || o.dpi < 50 || o.dpi > 1000) {
        error = "--dpi wants a number from 50 to 1000, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--resources") {
      if (!value(v)) return std::nullopt;
      o.resources = v;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // With at least 1 demanded here, a value of 0 in the result means that the option was not
      // given.
      if (!ParseNumber(v, o.frames) || o.frames < 1) {
        error = "--frames wants a positive whole number, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--frame-stats") {
      if (!value(v)) return std::nullopt;
      o.frameStats = v;
    } else if (a == "--shot") {
      if (!value(v)) return std::nullopt;
      o.shot = v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (o.headless && o.script.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  if (!o.headless && !o.script.empty()) {
    error = "--script runs only with --headless";
    return std::nullopt;
  }
  return o;
}

std::optional<std::filesystem::path> FindResources(const Options& o, const std::filesystem::path& exeDir,
                                                   std::vector<std::filesystem::path>& looked) {
  std::vector<std::filesystem::path> places;
  // A folder named by the user is the only candidate: if it lacks assets, the search fails instead
  // of quietly using another tree.
  if (o.resources) {
    places.push_back(*o.resources);
  } else {
    places.push_back(exeDir);
    places.push_back(exeDir.parent_path());
    places.push_back(PUZZLES_SOURCE_DIR);
  }
  for (auto& p : places) {
    looked.push_back(p);
    std::error_code ec;
    // The overload with an error code answers false for a place that cannot be examined, so the
    // search moves on. The result is absolute and no longer depends on the working directory.
    if (std::filesystem::is_directory(p / "assets", ec)) return std::filesystem::absolute(p, ec);
  }
  return std::nullopt;
}

}  // namespace app
