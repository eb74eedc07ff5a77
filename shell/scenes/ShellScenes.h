// The shell's menu scenes: "StartScene" (splash and the persistent components), "GameLstScene" (mode list)
// and "LevelPackScene" (pack list).
#pragma once

void RegisterShellScenes();
