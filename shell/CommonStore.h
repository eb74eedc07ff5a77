// The player's state in the settings store: the store wrappers, the shared key names, the per-mode and per-pack
// key builders and progress, the mode tables by mode index (filled from the enrolled mode rows, shell/ModeRow.h)
// and the program's settings file. Part of Common (shell/Common.h).
#pragma once
#include <array>
#include <optional>
#include <string>

#include "shell/CommonConstants.h"

namespace eng {
class JsonConfig;
}

// A table by mode index whose entry m is a field of mode m's row (an empty value for an index without a row).
template <class T> class ModeTable {
public:
  using Field = const T& (*)(int mode);
  explicit constexpr ModeTable(Field field) : field_(field) {}
  const T& operator[](int mode) const { return field_(mode); }
  const T& operator[](size_t mode) const { return field_(static_cast<int>(mode)); }

private:
  Field field_;
};

namespace Common {

// --- Mode tables (one row per mode index, the rows of the mode list) ---
using PackNames = std::array<std::string, Common::PACK_COUNT>;
using PackCounts = std::array<int, Common::PACK_COUNT>;
extern const ModeTable<std::string> gameNames;
extern const ModeTable<std::string> gameNames_Long;
extern const ModeTable<PackNames> packNames;
extern const ModeTable<PackCounts> maxLevels;
extern const ModeTable<std::string> DirArr;
// The number of modes: the rows enrolled from the mode list.
int ModeCount();
inline bool IsValidMode(int mode) { return mode >= 0 && mode < ModeCount(); }

// --- Key names ---
inline constexpr const char* KEY_LAST_SCENE = "LAST_SCENE";
inline constexpr const char* KEY_REWARD_COUNT = "REWARD_COUNT";
inline constexpr const char* KEY_TOTAL_COIN = "TOTAL_COIN";
inline constexpr const char* KEY_CURRENT_GAME_ID = "CURRENT_GAME_ID";
inline constexpr const char* KEY_CURRENT_PACK = "CURRENT_PACK";
inline constexpr const char* KEY_CURR_DATA_DIR = "CURR_DATA_DIR";
inline constexpr const char* KEY_COUNT_NEW_GAME = "COUNT_NEW_GAME";
inline constexpr const char* KEY_COUNT_SHOW_ALERT = "COUNT_SHOW_ALERT";
inline constexpr const char* KEY_CG_HAND_GUESTURE = "CG_HAND_GUESTURE";

// --- Store wrappers (every write is saved at once) ---
int GetInt(const std::string& key);
void SetInt(const std::string& key, int value);
std::optional<std::string> GetKeyStr(const std::string& key);
void SetKeyStr(const std::string& key, const std::string& value);
// A stored level index of a mode or pack of levelCount levels (0 when absent). The store is outside input: a
// value past the last level plays the last one, a negative value or text the first, with one warning line, and
// the key is set to the level played so the warning is not repeated. Every stored level is read through this.
int GetStoredLevel(const std::string& key, int levelCount);
// value + delta, held at the ends of the int range: counters and coins come from the store.
int AddSaturated(int value, int delta);

// --- Key builders and progress (a mode of the list and pack 0..4, as the callers pass them) ---
std::string GetKeyCurrLevel(int mode, int pack);
int GetCurrLevel(int mode, int pack);
std::string GetKeyPackDoneAll(int mode, int pack);
bool IsCurrPackDoneAll(int mode, int pack);
std::string GetKeyFirstPlayStr(int mode);
std::string GetCurrDir(int mode, int pack);

// The program's settings file, assets/settings.json: read once; missing or malformed gives one error line and
// the built-in defaults.
const eng::JsonConfig& Settings();
// The store page address, read from the program's settings file.
const std::string& androidURL();

}  // namespace Common
