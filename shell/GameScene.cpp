// The in-game frame of the shell: waking and starting "GameScene", the level-finished routine, and the hint and
// clear dispatch to the current mode's row.
#include "shell/GameScene.h"

#include <cstdint>

#include "clients/Analytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "shell/Common.h"
#include "shell/GameFace.h"
#include "shell/ModeRow.h"
#include "shell/Success.h"

using eng::Engine;

namespace {
void SetText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

// --- Waking and starting ---

void GameScene::Awake() {
  Engine& e = Engine::Get();
  // A screen 1920 pixels high gives 9.6, half of its 19.2 units at 100 pixels per unit.
  e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
  e.targetFrameRate = 60;
  if (!eng::ClaimInstance(Inst, this)) return;
  int m = GetCurrGameId();
  // The stored mode is checked against the list before it is used as an index. When it is out of
  // range or its entry is null, no controller is switched on and only the error is logged.
  if (m >= 0 && m < static_cast<int>(controllerLst.size()) && controllerLst[m]) {
    controllerLst[m]->SetActive(true);
  } else {
    eng::Log::Error("GameScene: no mode controller for mode " + std::to_string(m));
  }
}

void GameScene::OnDestroy() { eng::ReleaseInstance(Inst, this); }

std::pair<std::string, std::string> GameScene::TopTexts(int m) {
  const ModeRow* row = ModeRows::Of(m);
  if (!row) return {"", ""};
  if (!row->usesPacks) return row->topTexts ? row->topTexts() : std::pair<std::string, std::string>{"", ""};
  int pack = Common::GetInt(Common::KEY_CURRENT_PACK);
  std::string packName = Common::IsValidPack(pack) ? Common::packNames[m][pack] : "";
  // An invalid pack is kept away from the tables: the name stays empty and the level is 0, so the
  // bar reads "LEVEL 1".
  int l = Common::IsValidPack(pack) ? Common::GetCurrLevel(m, pack) : 0;
  return {LevelText(l), Common::gameNames[m] + " - " + packName};
}

// Wide arithmetic: the level may come straight from the store.
std::string GameScene::LevelText(int level) { return "LEVEL " + std::to_string(static_cast<int64_t>(level) + 1); }

void GameScene::Start() {
  // Startup runs in three stages: Awake switches on the mode's controller, Start fills the bar and
  // decides whether this is a first play, and the first Update calls BeginLevel. Only the
  // component that holds Inst takes part in the last two.
  if (Inst != this) return;
  GameFace* face = GameFace::Inst;
  int m = GetCurrGameId();
  const ModeRow* row = ModeRows::Of(m);
  auto [levelText, detailText] = TopTexts(m);
  if (face) {
    SetText(face->txtTotalCoin, std::to_string(Common::GetInt(Common::KEY_TOTAL_COIN)));
    SetText(face->txtLevel, levelText);
    SetText(face->txtDetail, detailText);
    SetShown(face->btnHelp, true);
  }
  if (row && row->logDetailText) eng::Log::Debug(detailText);
  // Kept for the level-start event that BeginLevel logs, in the form "<game> - <pack> : LEVEL 3"
  // for a pack mode at level index 2.
  levelStartText = detailText + " : " + levelText;
  // Touch is blocked from the first frame of a first play on; its mark is stored once the level is read.
  firstPlay = Common::GetInt(Common::GetKeyFirstPlayStr(m)) == 0;
  if (firstPlay) touchAllowedState = false;
}

void GameScene::Update() {
  if (begun || Inst != this) return;
  // Set before the pending check, so when a mode has already asked for another scene, BeginLevel
  // is skipped for good and not tried again on the next frame.
  begun = true;
  if (!Engine::Get().SceneLoadPending()) BeginLevel();
}

void GameScene::BeginLevel() {
  GameFace* face = GameFace::Inst;
  int m = GetCurrGameId();
  const ModeRow* row = ModeRows::Of(m);
  int c = Common::AddSaturated(Common::GetInt(Common::KEY_COUNT_NEW_GAME), 1);
  Common::SetInt(Common::KEY_COUNT_NEW_GAME, c);
  int threshold = row ? row->newGameCount : Common::NEW_GAME_COUNT / 2;
  // With a threshold of 3 and a count starting at 0, the stored values run 1, 2, 0, and the third
  // level start brings the ad one second later.
  if (c >= threshold) {
    Common::SetInt(Common::KEY_COUNT_NEW_GAME, 0);
    StartCoroutine(ShowAds(1.0f));
  }

  // On a first play the guide takes the banner's place, and touch stays blocked as Start left it.
  if (!firstPlay) {
    ShowBanner();
  } else {
    Common::SetInt(Common::GetKeyFirstPlayStr(m), 1);
    if (face) face->OpenGuideOf(m);
  }

  Common::CreateAds();
  Common::CheckRewards();

  analytics::Analytics::LogEvent(analytics::Analytics::EventLevelStart, analytics::Analytics::EventLevelStart,
                                 levelStartText);
}

// --- Flags, banner and the current mode ---

void GameScene::ShowBanner() {
  // The flag starts false in each new GameScene, so calls made before OfferBanner has found room
  // for the banner do nothing unless SetBannerAllowedState has raised it.
  if (bannerAllowedState) Common::ShowBanner();
}

void GameScene::HideBanner() { Common::HideBanner(); }

void GameScene::OfferBanner(float bottomY, float dpi) {
  if (!Common::BannerFits(bottomY, dpi) || !Inst) return;
  Inst->bannerAllowedState = true;
  Inst->ShowBanner();
}

void GameScene::LeaveLevel(const std::string& mode, const std::string& path, const std::string& listScene) {
  const char* list = listScene == "GameLstScene" ? "the mode list" : "the pack list";
  eng::Log::Warning(mode + ": no board for \"" + eng::Excerpt(path, 120) + "\", back to " + list);
  if (Inst) Inst->SetTouchAllowedState(false);
  eng::Engine::Get().LoadScene(listScene);
}

int GameScene::GetCurrGameId() const { return Common::GetInt(Common::KEY_CURRENT_GAME_ID); }
int GameScene::GetCurrPack() const { return Common::GetInt(Common::KEY_CURRENT_PACK); }

int GameScene::GetCurrLevel() const {
  int m = GetCurrGameId(), p = GetCurrPack();
  // Both indexes are checked before the lookup. The fallback 0 is also the index of a real first
  // level, so callers cannot tell the two apart.
  if (!Common::IsValidMode(m) || !Common::IsValidPack(p)) return 0;
  return Common::GetCurrLevel(m, p);
}

// --- Level finished ---

eng::Routine GameScene::GameSuccess(float delay, std::string title, std::string content) {
  co_await eng::WaitForSeconds{delay};
  eng::Log::Debug("Game Success !");
  touchAllowedState = false;
  int m = GetCurrGameId();
  GameFace* face = GameFace::Inst;
  Success* panel = face && face->canvasSS ? face->canvasSS->GetComponent<Success>() : nullptr;
  // The panel object is shown even if it has no Success component; in that case its texts stay as
  // they were.
  auto fillAndShow = [&](const std::string& t, const std::string& c) {
    if (panel) {
      SetText(panel->txtTitle, t);
      SetText(panel->txtContent, c);
    }
    if (face) SetShown(face->canvasSS, true);
  };
  const ModeRow* row = ModeRows::Of(m);
  // Without a row there is no progress, coin or panel step, only the ad and the hidden banner.
  if (!row) {
    StartCoroutine(ShowAds(1.0f));
    HideBanner();
    co_return;
  }
  // Runs before the next level is stored, so a handler that reads the current level still sees the
  // one just solved.
  if (row->onSuccess) row->onSuccess();
  if (row->usesPacks) {
    int p = GetCurrPack();
    if (!Common::IsValidPack(p)) {
      // No progress key to write and no pack to name: the panel would lie, so only the usual ending runs.
      eng::Log::Error("GameScene: no pack " + std::to_string(p) + " in mode " + std::to_string(m));
      StartCoroutine(ShowAds(1.0f));
      HideBanner();
      co_return;
    }
    int l = Common::GetCurrLevel(m, p);
    int n = Common::maxLevels[m][p];
    int bonus = 0;
    // In a pack of 50, solving index 3 stores 4 and earns the bonus. Solving index 49 leaves the
    // stored level at 49, sets the pack's done mark instead and earns no bonus.
    if (l < n - 1) {
      Common::SetInt(Common::GetKeyCurrLevel(m, p), l + 1);
      bonus = Common::COIN_BONUS;
    } else {
      Common::SetInt(Common::GetKeyPackDoneAll(m, p), 1);
    }
    // Uses the index read before the store, so solving index 3 reports level 4, the level just
    // played.
    fillAndShow(Common::gameNames_Long[m], "You've completed level " + std::to_string(l + 1) + " of the " +
                                               Common::packNames[m][p]);
    AddCoins(bonus);
    StartCoroutine(ShowAds(1.0f));
  } else {
    AddCoins(Common::COIN_BONUS);
    fillAndShow(title, content);
    // The random draw happens only for modes that set successAdEveryOther; for the others the
    // first test is already true and the ad always starts.
    if (!row->successAdEveryOther || Common::RndInt(0, 2) == 0) StartCoroutine(ShowAds(1.0f));
  }
  HideBanner();
}

// --- Hint, reward and clear ---

void GameScene::AddCoins(int delta) {
  Common::SetInt(Common::KEY_TOTAL_COIN, Common::AddSaturated(Common::GetInt(Common::KEY_TOTAL_COIN), delta));
  if (GameFace* face = GameFace::Inst)
    SetText(face->txtTotalCoin, std::to_string(Common::GetInt(Common::KEY_TOTAL_COIN)));
}

void GameScene::ShowHint() {
  AddCoins(-Common::COIN_PER_HINT);
  GameFace* face = GameFace::Inst;
  // Touch is given back before the mode's hint runs, so a handler that blocks touch for its own
  // work is not overruled afterwards.
  touchAllowedState = true;
  if (face) SetShown(face->canvasAlert, false);
  eng::Log::Debug("Show Hint.");
  const ModeRow* row = ModeRows::Of(GetCurrGameId());
  if (row && row->hint) row->hint();
  ShowBanner();
}

void GameScene::RewardSuccess() {
  AddCoins(Common::COIN_REWARD);
  GameFace* face = GameFace::Inst;
  // Ends the way ShowHint does, with touch back, the alert closed and the banner requested, but
  // runs no mode handler.
  touchAllowedState = true;
  if (face) SetShown(face->canvasAlert, false);
  ShowBanner();
}

void GameScene::Clear() {
  const ModeRow* row = ModeRows::Of(GetCurrGameId());
  if (row && row->clear) {
    row->clear();
    // The help button returns only for modes that ask for it, and only when the mode has a clear
    // handler.
    if (row->clearRestoresHelp) OffClearBtn();
  }
  eng::Log::Debug("Clearing ...");
  // Reached even when the mode has no clear handler, so the touch that OpenControlPanel blocked
  // comes back either way.
  touchAllowedState = true;
}

eng::Routine GameScene::ShowAds(float delay) {
  co_await eng::WaitForSeconds{delay};
  eng::Log::Debug("Show Ads.");
  Common::ShowAds();
}

// --- Top bar ---

void GameScene::OnTopFace() {
  if (GameFace* f = GameFace::Inst) {
    SetShown(f->txtDetail, true);
    SetShown(f->txtLevel, true);
    SetShown(f->txtSlide, false);
  }
}

void GameScene::OffTopFace() {
  if (GameFace* f = GameFace::Inst) {
    SetShown(f->txtDetail, false);
    SetShown(f->txtLevel, false);
    SetShown(f->txtSlide, true);
  }
}

void GameScene::OnClearBtn() {
  if (GameFace* f = GameFace::Inst) {
    // Help and clear are switched together, here and in OffClearBtn, so that one replaces the
    // other in the bar.
    SetShown(f->btnHelp, false);
    SetShown(f->btnClear, true);
  }
}

void GameScene::OffClearBtn() {
  if (GameFace* f = GameFace::Inst) {
    SetShown(f->btnHelp, true);
    SetShown(f->btnClear, false);
  }
}

void GameScene::ShowControlPanel() {
  if (GameFace* f = GameFace::Inst) StartCoroutine(f->ShowOnControl(Common::TIME_SWITCH));
}

// Runs the real level-finished routine, so it changes stored progress and coins just as a solved
// level does.
void GameScene::BtnTest() { StartCoroutine(GameSuccess(0.1f, "", "")); }
