// Fuzz target: any bytes as a fill-in level file. A level that reads must keep the reader's promises, and its slots
// must be found, ordered and laid out without trouble.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "modes/letterfill/CommonFI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  std::string fault;
  auto level = CommonFI::ParseGridLevel(std::string_view(reinterpret_cast<const char*>(data), size), &fault);
  if (level) {
    if (level->rows < 1 || level->cols < 1 || level->rows > 31 || level->cols > 31 || !fault.empty()) __builtin_trap();
    for (const auto& row : level->solutionLetters)
      for (const std::string& l : row)
        if (l.size() != 1 || (l != "-" && (l[0] < 'a' || l[0] > 'z'))) __builtin_trap();
    auto slots = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(level->solutionLetters), level->solutionLetters);
    size_t found = slots.size();
    CommonFI::OrderSlots(slots);
    if (slots.size() != found) __builtin_trap();
    for (const auto& s : slots)
      if (s.lst.size() < 3 || s.initialStr.size() != s.lst.size()) __builtin_trap();
    auto layout = CommonFI::Layout(static_cast<int>(slots.size()), level->rows, level->cols, 750, 1334, 1.0f / 3, 1266, 93);
    if (layout.cellCentres.size() != static_cast<size_t>(level->rows)) __builtin_trap();
    // A level the board takes has a slot and a cell of at least the layout's smallest, which is never above the
    // pitch of a grid as wide as the largest across the width.
    float smallest = CommonFI::SmallestCell(750, 1334, 1.0f / 3, 1266, 93);
    if (!(smallest > 0) || smallest > 750 * 0.98f / CommonFI::MAX_SIDE + 0.01f) __builtin_trap();
    bool played = CommonFI::PlayFault(slots.size(), level->rows, level->cols, layout, smallest).empty();
    if (played && (slots.empty() || !(layout.cellSize >= smallest * 0.999f))) __builtin_trap();
  } else if (fault.empty()) {
    __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
