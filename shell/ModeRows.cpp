// The enrolled mode rows, by mode index.
#include "shell/ModeRow.h"

#include <array>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace {
std::array<std::optional<ModeRow>, Common::MODE_COUNT>& Table() {
  static std::array<std::optional<ModeRow>, Common::MODE_COUNT> table;
  return table;
}
}  // namespace

void ModeRows::Enrol(ModeRow row) {
  if (!Common::IsValidMode(row.index)) {
    eng::Log::Error("mode rows: no mode " + std::to_string(row.index) + " to enrol");
    return;
  }
  auto& slot = Table()[static_cast<size_t>(row.index)];
  slot = std::move(row);
  if (slot->enrol) slot->enrol();
}

void ModeRows::Withdraw(int mode) {
  if (Common::IsValidMode(mode)) Table()[static_cast<size_t>(mode)].reset();
}

const ModeRow* ModeRows::Of(int mode) {
  if (!Common::IsValidMode(mode)) return nullptr;
  const auto& slot = Table()[static_cast<size_t>(mode)];
  return slot ? &*slot : nullptr;
}
