// The shell's shared names: constants, mode tables and key names shared by every scene and mode, the store
// wrappers and key builders, and the small helpers. Each concern has its own header, all in the one namespace
// Common (Common::GetInt, Common::RndInt, ...), so a file includes only the headers it needs:
//   CommonConstants.h  bar heights, orders, pacing counts, waits, coins, the pack count
//   CommonStore.h      the settings store, key names and builders, progress, the mode tables, the settings file
//   CommonRandom.h     random numbers and shuffles
//   CellPos.h          the grid cell coordinate (Coord, CellPos) and the grid helpers
//   CommonStrings.h    the alphabet and string helpers
//   CommonScreen.h     the game screen's bands and the banner rule
//   CommonSprites.h    sprite objects, screen and world points, sounds, the store page
//   CommonAds.h        ad and reward bookkeeping
#pragma once
#include "engine/Engine.h"
#include "engine/Math.h"
#include "shell/CellPos.h"
#include "shell/CommonAds.h"
#include "shell/CommonConstants.h"
#include "shell/CommonRandom.h"
#include "shell/CommonScreen.h"
#include "shell/CommonSprites.h"
#include "shell/CommonStore.h"
#include "shell/CommonStrings.h"

