// levelcheck: reads every shipped level of the named modes (all that ship levels when none is named) with the
// game's own reader and runs each mode's checks on it; one summary line per mode, and a non-zero exit when any
// level fails. Each mode's check lives in its folder (modes/<family>/tools/) and is found through the mode list.
//
//   levelcheck [--root DIR] [--jobs N] [MODE...]
#include <iostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tools/leveltool/LevelTool.h"

namespace lt = leveltool;

int main(int argc, char** argv) {
  eng::Log::SetEcho(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto o = lt::Options::Parse(args,
                              {{"root", lt::OptionSpec::Kind::Path, PUZZLES_SOURCE_DIR, "DIR"},
                               {"jobs", lt::OptionSpec::Kind::Count, "0", "N"}},
                              &error);
  if (!o) {
    std::cerr << "levelcheck: " << error << "\n";
    return 2;
  }
  std::vector<const lt::LevelTool*> chosen;
  for (const std::string& m : o->Positional()) {
    const lt::LevelTool* tool = nullptr;
    for (const lt::LevelTool& t : lt::AllLevelTools())
      if (t.name == m && t.check) tool = &t;
    if (!tool) {
      std::cerr << "levelcheck: no level check for mode \"" << m << "\" (known:";
      for (const lt::LevelTool& t : lt::AllLevelTools())
        if (t.check) std::cerr << " " << t.name;
      std::cerr << ")\n";
      return 2;
    }
    chosen.push_back(tool);
  }
  if (chosen.empty())
    for (const lt::LevelTool& t : lt::AllLevelTools())
      if (t.check) chosen.push_back(&t);

  lt::CheckContext ctx{o->Path("root"), lt::JobsOf(*o)};
  eng::Resources::SetRoot(ctx.root);
  int status = 0;
  for (const lt::LevelTool* t : chosen) {
    lt::CheckResult r = t->check(ctx);
    std::cout << t->name << ": " << r.levels << " levels, " << r.failed << " failed" << r.details << std::endl;
    if (r.failed > 0 || r.levels == 0) status = 1;
  }
  return status;
}
