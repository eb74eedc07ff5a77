// The screen bands of the game screen, in screen y upwards from the bottom edge, and the banner rule: part of
// Common (shell/Common.h).
#pragma once

namespace Common {

float GetTopYInGame();
float GetTopYExtraInGame(float extra);
float GetBotYInGame();
float GetBotYExtraInGame(float extra);
// The banner rule of every board: the height left under it (screen pixels at dpi), in density-independent
// pixels (x 160 / dpi), is at least 96.
inline bool BannerFits(float bottomY, float dpi) { return dpi > 0 && bottomY * (160.0f / dpi) >= 96.0f; }

}  // namespace Common
