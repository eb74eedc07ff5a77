// The game screen's bands.
#include "shell/CommonScreen.h"

#include "engine/Engine.h"
#include "shell/CommonConstants.h"

using eng::Engine;

// --- Screen bands ---

static float ScreenH() { return static_cast<float>(Engine::Get().screen().height); }

float Common::GetTopYInGame() { return ScreenH() + (ScreenH() / -1334.0f) * Common::TOP_BAR_HEIGHT; }
float Common::GetTopYExtraInGame(float extra) {
  return ScreenH() + (ScreenH() / -1334.0f) * (Common::TOP_BAR_HEIGHT + extra);
}
float Common::GetBotYInGame() { return (ScreenH() / 1334.0f) * Common::BOT_BAR_HEIGHT; }
float Common::GetBotYExtraInGame(float extra) {
  return (ScreenH() / 1334.0f) * (Common::BOT_BAR_HEIGHT + extra);
}
