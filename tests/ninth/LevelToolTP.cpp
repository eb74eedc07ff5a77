// The tap-order fixture's level tool: its check reads every level file of its packs with the game's reader.
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "shell/Common.h"
#include "shell/ModeRow.h"
#include "tests/ninth/CommonTP.h"
#include "tools/leveltool/LevelTool.h"

namespace lt = leveltool;

// Builds the level tool whose check parses the level files of the mode's packs and reports faults
// by pack. It flattens packs and levels into one list, so that CheckEach can hand out work by a
// single index.
lt::LevelTool LevelToolTP() {
  lt::LevelTool t;
  t.name = "tp";
  t.check = [](const lt::CheckContext& ctx) {
    // Looked up when the check runs, not when the tool is made, so the mode's row need only be
    // enrolled by then.
    const int mode = ModeRows::IndexOf("TP");
    std::vector<lt::PackFolder> folders;
    std::vector<std::pair<int, int>> levels;  // (pack, level) of every file, pack after pack
    for (int p = 0; p < Common::PACK_COUNT; ++p) {
      folders.push_back({Common::packNames[mode][p], Common::maxLevels[mode][p]});
      for (int l = 0; l < Common::maxLevels[mode][p]; ++l) levels.emplace_back(p, l);
    }
    auto faults = lt::CheckEach(static_cast<int>(levels.size()), ctx.jobs, [&](int index) {
      auto [p, l] = levels[static_cast<size_t>(index)];
      std::string path = Common::GetCurrDir(mode, p) + "/lst_" + std::to_string(l);
      std::optional<std::string> text = eng::Resources::LoadText(path, CommonTP::MAX_LEVEL_BYTES);
      if (!text) return std::vector<std::string>{"cannot be read"};
      std::string fault;
      // An empty result means a good level; the parsed numbers themselves are dropped.
      if (!CommonTP::ParseLevel(*text, &fault)) return std::vector<std::string>{fault};
      return std::vector<std::string>{};
    });
    return lt::ReportPacks("tp", ctx.root / CommonTP::DIR, folders, faults);
  };
  return t;
}
