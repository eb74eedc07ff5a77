// The game screen's bands.
#include "shell/CommonScreen.h"

#include "engine/Engine.h"
#include "shell/CommonConstants.h"

using eng::Engine;

// --- Screen bands ---

static float ScreenH() { return static_cast<float>(Engine::Get().screen().height); }

float CommonScreen::GetTopYInGame() { return ScreenH() + (ScreenH() / -1334.0f) * CommonConstants::TOP_BAR_HEIGHT; }
float CommonScreen::GetTopYExtraInGame(float extra) {
  return ScreenH() + (ScreenH() / -1334.0f) * (CommonConstants::TOP_BAR_HEIGHT + extra);
}
float CommonScreen::GetBotYInGame() { return (ScreenH() / 1334.0f) * CommonConstants::BOT_BAR_HEIGHT; }
float CommonScreen::GetBotYExtraInGame(float extra) {
  return (ScreenH() / 1334.0f) * (CommonConstants::BOT_BAR_HEIGHT + extra);
}
