// The shell's fixed values: bar heights, sorting order, pacing counts, waits, coins, the pack count and one
// colour. Part of Common (shell/Common.h); a file that needs only these includes this header.
#pragma once
#include "engine/Math.h"

namespace Common {

inline constexpr float TOP_BAR_HEIGHT = 68.0f;
inline constexpr float BOT_BAR_HEIGHT = 74.0f;
inline constexpr int Z_ORDER = 10;
inline constexpr int ALERT_SHOW_COUNT = 18;
inline constexpr int NEW_GAME_COUNT = 10;
inline constexpr float TIME_SCENE_TRANSITION = 0.3f;
inline constexpr float TIME_SWITCH = 0.1f;
inline constexpr int COIN_REWARD = 400;
inline constexpr int COIN_PER_HINT = 150;
inline constexpr int COIN_BONUS = 5;
// Added to every letter index in a fill-in level file; the fill-in generator writes with the same value.
inline constexpr int LetterNumShift = 17;
inline constexpr eng::Color blackColor{0, 0, 0, 255};
// Every mode has this many packs (the pack modes' progress and level folders, Common::packNames).
inline constexpr int PACK_COUNT = 5;
inline bool IsValidPack(int pack) { return pack >= 0 && pack < PACK_COUNT; }

}  // namespace Common
