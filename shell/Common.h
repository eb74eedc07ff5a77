// The shell's static holder: constants, mode tables and key names shared by every scene and mode, the store
// wrappers and key builders, and the small helpers (random, shuffles, grid coordinates, strings, screen bands,
// sprite instantiation, sounds, the store page, ad and reward bookkeeping).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace eng {
class JsonConfig;
class TextMesh;
}

// A grid coordinate of the search modes: row i (0 = top row), column j (0 = left column); (-1, -1) is no cell.
struct Coord {
  int i = -1;
  int j = -1;
  Coord() = default;
  Coord(int i_, int j_) : i(i_), j(j_) {}
  bool operator==(const Coord&) const = default;
};

// The grid cell record of the letter-fill and link modes, with the same fields and rules as Coord.
struct CellPos {
  int i = -1;
  int j = -1;
  CellPos() = default;
  CellPos(int i_, int j_) : i(i_), j(j_) {}
  bool operator==(const CellPos&) const = default;
};

class Common {
public:
  Common() = delete;

  // --- Constants ---
  static constexpr float TOP_BAR_HEIGHT = 68.0f;
  static constexpr float BOT_BAR_HEIGHT = 74.0f;
  static constexpr int Z_ORDER = 10;
  static constexpr int ALERT_SHOW_COUNT = 18;
  static constexpr int NEW_GAME_COUNT = 10;
  static constexpr float TIME_SCENE_TRANSITION = 0.3f;
  static constexpr float TIME_SWITCH = 0.1f;
  static constexpr int COIN_REWARD = 400;
  static constexpr int COIN_PER_HINT = 150;
  static constexpr int COIN_BONUS = 5;
  // Added to every letter index in a fill-in level file; the fill-in generator writes with the same value.
  static constexpr int LetterNumShift = 17;
  static constexpr eng::Color blackColor{0, 0, 0, 255};
  static const std::array<std::string, 26> alphabets;
  // The store page address, read from the program's settings file.
  static const std::string& androidURL();

  // --- Mode tables (one row per mode index) ---
  static constexpr int MODE_COUNT = 8;
  static constexpr int PACK_COUNT = 5;
  static const std::array<std::string, 8> gameNames;
  static const std::array<std::string, 8> gameNames_Long;
  static const std::array<std::array<std::string, 5>, 8> packNames;
  static const std::array<std::array<int, 5>, 8> maxLevels;
  static const std::array<std::string, 8> DirArr;
  static bool IsValidMode(int mode) { return mode >= 0 && mode < MODE_COUNT; }
  static bool IsValidPack(int pack) { return pack >= 0 && pack < PACK_COUNT; }

  // --- Key names ---
  static constexpr const char* KEY_LAST_SCENE = "LAST_SCENE";
  static constexpr const char* KEY_REWARD_COUNT = "REWARD_COUNT";
  static constexpr const char* KEY_TOTAL_COIN = "TOTAL_COIN";
  static constexpr const char* KEY_CURRENT_GAME_ID = "CURRENT_GAME_ID";
  static constexpr const char* KEY_CURRENT_PACK = "CURRENT_PACK";
  static constexpr const char* KEY_CURR_DATA_DIR = "CURR_DATA_DIR";
  static constexpr const char* KEY_COUNT_NEW_GAME = "COUNT_NEW_GAME";
  static constexpr const char* KEY_COUNT_SHOW_ALERT = "COUNT_SHOW_ALERT";
  static constexpr const char* KEY_CG_HAND_GUESTURE = "CG_HAND_GUESTURE";

  // --- Store wrappers (every write is saved at once) ---
  static int GetInt(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static std::optional<std::string> GetKeyStr(const std::string& key);
  static void SetKeyStr(const std::string& key, const std::string& value);
  // A stored level index of a mode or pack of levelCount levels (0 when absent). The store is outside input: a
  // value past the last level plays the last one, a negative value or text the first, with one warning line, and
  // the key is set to the level played so the warning is not repeated. Every stored level is read through this.
  static int GetStoredLevel(const std::string& key, int levelCount);
  // value + delta, held at the ends of the int range: counters and coins come from the store.
  static int AddSaturated(int value, int delta);

  // --- Key builders and progress (mode 0..7, pack 0..4, as the callers pass them) ---
  static std::string GetKeyCurrLevel(int mode, int pack);
  static int GetCurrLevel(int mode, int pack);
  static std::string GetKeyPackDoneAll(int mode, int pack);
  static bool IsCurrPackDoneAll(int mode, int pack);
  static std::string GetKeyFirstPlayStr(int mode);
  static std::string GetCurrDir(int mode, int pack);

  // --- Random numbers and shuffles ---
  static int RndInt(int min, int max);
  static void MessAILst(std::vector<int>& list, float ratio);
  static void MessLst(std::vector<std::vector<Coord>>& list, float ratio);
  static void MessAStrLst(std::vector<std::string>& list, float ratio);

  // --- Grid coordinates ---
  static bool IsValidCoord(int row, int col, int rows, int cols);
  static bool IsSameCoord(const Coord& a, const Coord& b);
  static bool Do2LstsCross(const std::vector<Coord>& first, const std::vector<Coord>& second);

  // --- Strings and text resources ---
  static std::string GetReverseStr(std::string_view s);
  // ASCII case folding of a whole string (answers are compared as text, whatever their case).
  static std::string Lower(std::string_view s);
  static std::string Upper(std::string_view s);
  static std::vector<std::string> MakeCopyOfAlphabet();
  static std::vector<std::string> ReadAllLines(std::string_view text);
  // The pieces of text between separators, empty ones too: "a__b" at '_' is "a", "", "b"; "" is one empty piece.
  static std::vector<std::string> Split(std::string_view text, char separator);

  // --- Screen bands (screen y, upwards from the bottom edge) ---
  static float GetTopYInGame();
  static float GetTopYExtraInGame(float extra);
  static float GetBotYInGame();
  static float GetBotYExtraInGame(float extra);
  // The banner rule of every board: the height left under it (screen pixels at dpi), in density-independent
  // pixels (x 160 / dpi), is at least 96.
  static bool BannerFits(float bottomY, float dpi) { return dpi > 0 && bottomY * (160.0f / dpi) >= 96.0f; }

  // --- Sprite objects ---
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, int order);
  // A sprite (by name, none for "") at a sorting order, tinted, with one bold text child named "txt" one order
  // above it: the cell, label, box and tile templates of the boards.
  static eng::GameObject* MakeSpriteWithText(eng::Engine& e, const std::string& name, const std::string& sprite,
                                             int order, float textSize, eng::Color textColor,
                                             eng::Color tint = eng::Color::White());
  // The sprite of a template's root (nullptr for none), read from a throwaway copy switched off at once so that
  // nothing can touch or draw it.
  static eng::Sprite* TemplateSprite(const eng::Template* tpl);
  // Through the main camera, at z = 0: the world point under a screen point, and a world point's screen point.
  static eng::Vec3 WorldOf(eng::Vec2 screen);
  static eng::Vec2 ScreenOf(eng::Vec3 world);
  // The text mesh of a board object (on it or a child, active or not); nullptr for none.
  static eng::TextMesh* TextOf(eng::GameObject* obj);

  // --- Sounds and store page ---
  static void PlayClick();
  static void TouchSound();
  static void CellTouchSound();
  static void RightSound() {}
  static void Rate();

  // --- Ads and rewards bookkeeping ---
  static void CheckRewards();
  static void CreateAds();
  static void ShowAds();
  static void CallReward();
  static void ShowBanner();
  static void HideBanner();
  static void RewardSuccess();
  static void RewardFail();

  // The program's settings file, assets/settings.json: read once; missing or malformed gives one error line and
  // the built-in defaults.
  static const eng::JsonConfig& Settings();

private:
  template <class T> static void Shuffle(std::vector<T>& list, float ratio);
};
