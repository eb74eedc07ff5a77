// levelgen: writes the level files of Data/ for a mode, deterministic from a seed. Levels are committed, so the raw
// material a mode's step reads is needed only to generate them (tools/leveltool/packages.txt; install with
// apt-get). Each mode's step lives in its folder (modes/<family>/tools/) and is found through the mode list.
//
//   levelgen MODE [--seed N] [--out DIR] [--jobs N] [the mode's own options]
//   levelgen MODE COMMAND [OPTIONS] [ARGS]     a command of the mode's own
#include <iostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tools/leveltool/LevelTool.h"

namespace lt = leveltool;

namespace {

void Usage() {
  std::cerr << "usage: levelgen MODE [--seed N] [--out DIR] [--jobs N] [OPTIONS]\n"
               "       levelgen MODE COMMAND [OPTIONS] [ARGS]\n";
  for (const lt::LevelTool& t : lt::AllLevelTools()) {
    if (t.generate) {
      std::cerr << "  " << t.name << " (writes " << t.defaultOut << ")";
      for (const lt::OptionSpec& o : t.generateOptions) std::cerr << " [--" << o.name << " " << o.help << "]";
      std::cerr << "\n";
    }
    for (const lt::Command& c : t.commands) std::cerr << "  " << t.name << " " << c.name << ": " << c.help << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    Usage();
    return 2;
  }
  const lt::LevelTool* tool = nullptr;
  for (const lt::LevelTool& t : lt::AllLevelTools())
    if (t.name == args[0]) tool = &t;
  if (!tool || (!tool->generate && tool->commands.empty())) {
    std::cerr << "levelgen: no generator for mode \"" << args[0] << "\"\n";
    Usage();
    return 2;
  }
  args.erase(args.begin());

  std::string error;
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    for (const lt::Command& c : tool->commands) {
      if (c.name != args[0]) continue;
      std::vector<lt::OptionSpec> specs = c.options;
      specs.push_back({"jobs", lt::OptionSpec::Kind::Count, "0", "N"});
      auto o = lt::Options::Parse({args.begin() + 1, args.end()}, specs, &error);
      if (!o) {
        std::cerr << "levelgen " << tool->name << " " << c.name << ": " << error << "\n";
        return 2;
      }
      return c.run(*o);
    }
    std::cerr << "levelgen " << tool->name << ": no command \"" << args[0] << "\"\n";
    return 2;
  }
  if (!tool->generate) {
    std::cerr << "levelgen: mode \"" << tool->name << "\" ships no level files\n";
    return 2;
  }

  std::vector<lt::OptionSpec> specs = tool->generateOptions;
  specs.push_back({"seed", lt::OptionSpec::Kind::Seed, "20261230", "N"});
  specs.push_back({"out", lt::OptionSpec::Kind::Path, tool->defaultOut, "DIR"});
  specs.push_back({"jobs", lt::OptionSpec::Kind::Count, "0", "N"});
  auto o = lt::Options::Parse(args, specs, &error);
  if (!o) {
    std::cerr << "levelgen " << tool->name << ": " << error << "\n";
    return 2;
  }
  if (!o->Positional().empty()) {
    std::cerr << "levelgen " << tool->name << ": unexpected argument \"" << o->Positional().front() << "\"\n";
    return 2;
  }
  try {
    return tool->generate({*o, PUZZLES_SOURCE_DIR});
  } catch (const std::exception& e) {
    std::cerr << "levelgen " << tool->name << ": " << e.what() << "\n";
    return 1;
  }
}
