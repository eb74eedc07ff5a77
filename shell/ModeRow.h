// What the frame and the menus know of a play mode: one row per mode index, defined in the mode's own folder
// (modes/<family>/ModeRow<S>.cpp) and enrolled through the one mode list (modes/ModeList.def), whose position
// gives the index. The shell reads rows and never tests a mode number; Common's mode tables are the rows'
// identity fields. A mode index without a row makes the frame do what it does for an unknown mode.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "shell/CommonConstants.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

struct ModeRow {
  // The mode index: its position in the mode list, set when the list enrols the row (-1: the next free index, or
  // the index of the enrolled row of the same name).
  int index = -1;
  // The mode's suffix in the list ("FI"), set by the list.
  std::string name;

  // --- Identity: Common's mode tables ---
  std::string title;      // Common::gameNames: the top bar's detail text
  std::string longTitle;  // Common::gameNames_Long: the mode list's label, the pack list's and panel's title
  // Common::packNames and Common::maxLevels: pack names (part of the store keys and level folders) and level
  // counts, in pack-index order.
  std::array<std::string, Common::PACK_COUNT> packNames{};
  std::array<int, Common::PACK_COUNT> levelCounts{};
  std::string dataDir;  // Common::DirArr: the folder of the mode's level files, ending in a slash
  std::string icon;     // the mode list's icon sprite

  // --- Scene data ---
  // Run once when the row is enrolled: the mode's templates and any scenes of its own.
  std::function<void()> enrol;
  // The name of the mode's controller object in "GameScene" (the object of GameScene.controllerLst).
  std::string controllerName;
  // Adds the controller component, templates and line slots to that object, which the scene holds switched off
  // until the frame wakes.
  std::function<void(eng::Engine&, eng::GameObject* controllerObject)> build;

  // --- The frame's dispatch ---
  // Called once the hint's price is paid; a mode whose hint is a routine starts it on GameScene::Inst.
  std::function<void()> hint;
  std::function<void()> clear;
  // After its clear, the top bar swaps the clear button back for help (modes that show clear while an entry is
  // selected).
  bool clearRestoresHelp = false;
  // The Done button of the top bar.
  std::function<void()> done;

  // --- Menus and progress ---
  // The scene the mode list opens: "LevelPackScene" for the pack modes, the mode's own list, or "GameScene".
  std::string listScene;
  // Written under "CURR_DATA_DIR" by the mode list when it opens the game directly (empty: nothing written).
  std::string levelPathPrefix;
  // The shell's packs: the frame's top texts and level-finished routine follow the pack rules and store the
  // pack's progress. A mode without packs stores its own progress and names its panel texts.
  bool usesPacks = false;
  // Level and detail texts of the top bar, for a mode without packs (the pack modes' texts are the frame's).
  std::function<std::pair<std::string, std::string>()> topTexts;
  // The detail text also goes to the debug log when the frame starts.
  bool logDetailText = false;

  // --- Pacing ---
  // Game-scene starts, counted in the shared counter, after which an interstitial is shown.
  int newGameCount = Common::NEW_GAME_COUNT / 2;
  // The interstitial after a finished level comes only when a draw of 0 or 1 gives 0.
  bool successAdEveryOther = false;
  // Run first by the level-finished routine, before any panel (the cryptogram hides its quote panel).
  std::function<void()> onSuccess;

  // --- Guides and alert texts ---
  // The ending of the hint offer after "COST +" and the price.
  std::string hintEnding = " COINS TO REVEAL ONE LETTER.";
  // The how-to-play text; with a guide picture it is the line under the picture, else the long text.
  std::string guideText;
  // The guide picture: the name of its object in the face and the sprite it shows (both empty: no picture).
  std::string guideImageName;
  std::string guideSprite;
  // The first play and the how-to-play button open the mode's gesture panel instead of the how-to-play alert.
  bool gestureGuide = false;
};

// The enrolled rows, by mode index.
class ModeRows {
public:
  // Adds or replaces the row of its index and runs its enrol step; returns the index. A row without an index
  // takes the one of the enrolled row of its name, else the next free one.
  static int Enrol(ModeRow row);
  // Removes the row of a mode (tests that enrol stand-in rows).
  static void Withdraw(int mode);
  // The row of a mode, or nullptr when the mode has none.
  static const ModeRow* Of(int mode);
  // One past the highest mode index enrolled: the number of modes.
  static int Count();
  // The index of the enrolled row of a name ("WS"), or -1.
  static int IndexOf(const std::string& name);
};
