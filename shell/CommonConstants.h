// The shell's fixed values: bar heights, sorting order, pacing counts, waits, coins, the pack count and one
// colour. Part of Common (shell/Common.h); a file that needs only these includes this header.
#pragma once
#include "engine/Math.h"

struct CommonConstants {
  static constexpr float TOP_BAR_HEIGHT = 68.0f;
  static constexpr float BOT_BAR_HEIGHT = 74.0f;
  static constexpr int Z_ORDER = 10;
  static constexpr int ALERT_SHOW_COUNT = 18;
  static constexpr int NEW_GAME_COUNT = 10;
  static constexpr float TIME_SCENE_TRANSITION = 0.3f;
  static constexpr float TIME_SWITCH = 0.1f;
  static constexpr int COIN_REWARD = 400;
  static constexpr int COIN_PER_HINT = 150;
  static constexpr int COIN_BONUS = 5;
  // Added to every letter index in a fill-in level file; the fill-in generator writes with the same value.
  static constexpr int LetterNumShift = 17;
  static constexpr eng::Color blackColor{0, 0, 0, 255};
  // Every mode has this many packs (the pack modes' progress and level folders, Common::packNames).
  static constexpr int PACK_COUNT = 5;
  static bool IsValidPack(int pack) { return pack >= 0 && pack < PACK_COUNT; }
};
