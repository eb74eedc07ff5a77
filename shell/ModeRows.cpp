// The enrolled mode rows, by mode index, and Common's mode tables read from them.
#include "shell/ModeRow.h"

#include <deque>
#include <optional>
#include <string>

#include "shell/CommonStore.h"

namespace {
// A deque: a row enrolled after the others leaves every row already there, and what points into it, in place.
std::deque<std::optional<ModeRow>>& Table() {
  static std::deque<std::optional<ModeRow>> table;
  return table;
}

}  // namespace

int ModeRows::Enrol(ModeRow row) {
  int index = row.index >= 0 ? row.index : IndexOf(row.name);
  if (index < 0) index = Count();
  row.index = index;
  auto& table = Table();
  if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 1);
  auto& slot = table[static_cast<size_t>(index)];
  slot = std::move(row);
  if (slot->enrol) slot->enrol();
  return index;
}

void ModeRows::Withdraw(int mode) {
  if (mode >= 0 && mode < Count()) Table()[static_cast<size_t>(mode)].reset();
}

const ModeRow* ModeRows::Of(int mode) {
  if (mode < 0 || mode >= Count()) return nullptr;
  const auto& slot = Table()[static_cast<size_t>(mode)];
  return slot ? &*slot : nullptr;
}

int ModeRows::Count() { return static_cast<int>(Table().size()); }

int ModeRows::IndexOf(const std::string& name) {
  if (name.empty()) return -1;
  for (int k = 0; k < Count(); ++k)
    if (const ModeRow* row = Of(k); row && row->name == name) return k;
  return -1;
}

// --- Common's mode tables ---

namespace {
template <class T, T ModeRow::*Field> const T& FieldOf(int mode) {
  static const T none{};
  const ModeRow* row = ModeRows::Of(mode);
  return row ? row->*Field : none;
}
}  // namespace

int Common::ModeCount() { return ModeRows::Count(); }

const ModeTable<std::string> Common::gameNames{FieldOf<std::string, &ModeRow::title>};
const ModeTable<std::string> Common::gameNames_Long{FieldOf<std::string, &ModeRow::longTitle>};
const ModeTable<Common::PackNames> Common::packNames{FieldOf<Common::PackNames, &ModeRow::packNames>};
const ModeTable<Common::PackCounts> Common::maxLevels{
    FieldOf<Common::PackCounts, &ModeRow::levelCounts>};
const ModeTable<std::string> Common::DirArr{FieldOf<std::string, &ModeRow::dataDir>};
