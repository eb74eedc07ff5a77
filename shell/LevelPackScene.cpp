// Pack list: progress texts, finished packs that only click, and the pack's level path.
#include "shell/LevelPackScene.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/Common.h"

// Shows the progress of each pack of the stored mode and opens the one pressed. Start reads the
// mode once into currGameId, which the press handlers then rely on. A press stores the return
// scene and the level path at once, then a coroutine waits out the transition, stores the pack and
// loads the game.
void LevelPackScene::Awake() {
  auto& e = eng::Engine::Get();
  e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
}

void LevelPackScene::Start() {
  // Wired before the mode check, so the way back still works when the early return below is taken.
  press.Listen(btnBack, [this] { BtnBackClick(); });
  currGameId = Common::GetInt(Common::KEY_CURRENT_GAME_ID);
  // A stored mode outside the tables has no title and no packs: the list shows only its back button.
  if (!Common::IsValidMode(currGameId)) {
    eng::Log::Error("pack list: stored mode " + std::to_string(currGameId) + " is not a mode");
    txtTitle->text = "";
    for (auto* b : btnLst) b->gameObject()->SetActive(false);
    return;
  }
  txtTitle->text = Common::gameNames_Long[currGameId];
  const auto& packs = Common::packNames[currGameId];
  // Stops at the shorter of the two lists; buttons beyond the number of packs get no text and no
  // listener.
  for (int i = 0; i < static_cast<int>(packs.size()) && i < static_cast<int>(btnLst.size()); ++i) {
    int solved = Common::GetCurrLevel(currGameId, i);
    int total = Common::maxLevels[currGameId][i];
    // The stored level stops at the last index, so a finished pack of 50 would read 49/50. The
    // done mark makes it 50/50.
    std::string done = Common::IsCurrPackDoneAll(currGameId, i) ? std::to_string(total) + "/" + std::to_string(total)
                                                                : std::to_string(solved) + "/" + std::to_string(total);
    auto* scr = btnLst[i]->GetComponent<PackDetail>();
    scr->txtName->text = packs[i];
    scr->txtDone->text = done;
    press.Listen(btnLst[i], [this, i, scr] { BtnPackClick(i, scr); });
  }
}

void LevelPackScene::BtnPackClick(int i, PackDetail* scr) {
  Common::PlayClick();
  // Returns before press.Take, so pressing a finished pack does not use up the list's press.
  if (Common::IsCurrPackDoneAll(currGameId, i)) return;
  press.Take();
  scr->txtName->color = Common::blackColor;
  scr->txtDone->color = Common::blackColor;
  // GameFace::GoBack reads this key to return from the game to this list.
  Common::SetKeyStr(Common::KEY_LAST_SCENE, "LevelPackScene");
  Common::SetKeyStr(Common::KEY_CURR_DATA_DIR, Common::GetCurrDir(currGameId, i) + "/lst_");
  StartCoroutine(OpenPackAfter(Common::TIME_SCENE_TRANSITION, i, "GameScene"));
}

void LevelPackScene::BtnBackClick() {
  press.Take();
  Common::PlayClick();
  StartCoroutine(LoadSceneAfter(Common::TIME_SCENE_TRANSITION, "GameLstScene"));
}

eng::Routine LevelPackScene::OpenPackAfter(float seconds, int pack, std::string scene) {
  co_await eng::WaitForSeconds{seconds};
  // Must be stored before the scene loads, because GameScene reads the pack when it starts.
  Common::SetInt(Common::KEY_CURRENT_PACK, pack);
  eng::Engine::Get().LoadScene(scene);
}

eng::Routine LevelPackScene::LoadSceneAfter(float seconds, std::string scene) {
  co_await eng::WaitForSeconds{seconds};
  eng::Engine::Get().LoadScene(scene);
}
