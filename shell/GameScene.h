// The in-game frame: the controller of "GameScene", shared by every mode. It switches on the current mode's
// controller, fills the top bar, paces interstitials, opens the first-play guide, owns the touch-allowed and
// banner-allowed flags, dispatches hint and clear to the mode, and runs the level-finished routine.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class GameScene : public eng::Component {
public:
  static inline GameScene* Inst = nullptr;

  std::vector<eng::GameObject*> controllerLst;  // one per mode index, switched off in the scene
  bool touchAllowedState = true;
  bool bannerAllowedState = false;

  void Awake() override;
  void Start() override;
  // The first frame's update: the level's bookkeeping, once every start of the frame has run (see BeginLevel).
  void Update() override;
  void OnDestroy() override;

  bool GetTouchAllowedState() const { return touchAllowedState; }
  void SetTouchAllowedState(bool state) { touchAllowedState = state; }
  void SetBannerAllowedState(bool state) { bannerAllowedState = state; }
  void ShowBanner();
  void HideBanner();
  // A mode's board is built: when it leaves room for the banner (Common::BannerFits on its bottom), the banner is
  // allowed from then on and shown.
  static void OfferBanner(float bottomY, float dpi);
  // A mode's level that cannot be played: the reader has logged what is wrong with the file; this logs one
  // warning ("<mode>: no board for "<path>", back to the pack list"), stops touches and opens listScene (the mode
  // list for "GameLstScene") with nothing stored.
  static void LeaveLevel(const std::string& mode, const std::string& path, const std::string& listScene);

  int GetCurrGameId() const;
  int GetCurrPack() const;
  int GetCurrLevel() const;

  eng::Routine GameSuccess(float delay, std::string title, std::string content);
  void ShowHint();
  void RewardSuccess();
  // Adds delta to the stored coins (held at the ends of the int range) and shows the new total in the top bar:
  // every change of the coins goes through here, so the bar never shows an old figure.
  void AddCoins(int delta);
  void Clear();
  eng::Routine ShowAds(float delay);

  void OnTopFace();
  void OffTopFace();
  void OnClearBtn();
  void OffClearBtn();
  void ShowControlPanel();
  void BtnTest();

  // The level and detail texts of the top bar for a mode, as the frame's start writes them.
  static std::pair<std::string, std::string> TopTexts(int mode);
  // "LEVEL " and the 0-based level index plus 1: the level text of the top bar.
  static std::string LevelText(int level);

private:
  // The game counter, the first-play mark and guide (or the banner), the ads and the level-start event. They
  // wait for the mode controller's start, which reads the level: a mode that refuses its level asks for its list
  // scene there, and then none of them happens.
  void BeginLevel();
  bool begun = false;
  bool firstPlay = false;
  std::string levelStartText;
};
