// The frame's registry of play modes: one row per mode index, empty until the mode registers.
#include "shell/ModeHooks.h"

#include <string>

#include "engine/Log.h"

std::array<ModeHook, ModeHooks::COUNT>& ModeHooks::Table() {
  static std::array<ModeHook, COUNT> table;
  return table;
}

void ModeHooks::Register(int mode, ModeHook hook) {
  if (mode < 0 || mode >= COUNT) {
    eng::Log::Error("ModeHooks: no mode " + std::to_string(mode) + " to register");
    return;
  }
  Table()[mode] = std::move(hook);
}

void ModeHooks::Unregister(int mode) {
  if (mode >= 0 && mode < COUNT) Table()[mode] = ModeHook{};
}

const ModeHook& ModeHooks::Get(int mode) {
  static const ModeHook none;
  return mode >= 0 && mode < COUNT ? Table()[mode] : none;
}
