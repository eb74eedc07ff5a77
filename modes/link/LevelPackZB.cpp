// The colour-knot pack list (see LevelPackZB.h).
#include "modes/link/LevelPackZB.h"

#include "engine/Log.h"
#include "modes/ModeIndex.h"
#include "modes/link/PackDetailZB.h"
#include "shell/Common.h"
#include "shell/scenes/SceneKit.h"

// Shows the packs of the chosen board size with their progress and passes the player's pick on to
// the game. BuildScene makes the controller and the buttons with empty progress and size texts;
// Start fills those texts from the stored values and binds the presses. A pack press runs through
// BtnPackClick and BtnClick, which stores the pick before LoadSceneAfter waits and changes scene.
// Stored keys carry the state between scenes: the size comes in through one, and the pack, its
// path and the way back go out through others.
void LevelPackZB::Awake() {
  auto& e = eng::Engine::Get();
  // Half the screen height, at 100 pixels to a world unit: a screen 1334 high gives 13.34 * 0.5 =
  // 6.67.
  e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
}

// If one name is the tail of another, the earlier row wins, so the order of the table matters.
int LevelPackZB::FindSizeIndex(const std::string& stored, const std::array<std::string, CommonZB::SIZE_COUNT>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (stored.ends_with(names[i])) return static_cast<int>(i);
  return -1;
}

void LevelPackZB::Start() {
  press.Listen(btnBack, [this] { BtnBackClick(); });
  int index = FindSizeIndex(Common::GetKeyStr(CommonZB::KEY_DES_STR).value_or(""), CommonZB::gameSizeNames);
  // Back is already bound at this point, so an unknown size still leaves a way out; the pack
  // buttons get no progress, description or press handler.
  if (index == -1) {
    eng::Log::Debug("Something wrong !!!");
    return;
  }
  for (size_t p = 0; p < btnLst.size(); ++p) {
    int pack = static_cast<int>(p);
    int done = CommonZB::GetCurrLevel(pack);
    // The current level doubles as the count done; a finished pack shows the full count whatever
    // level is stored for it.
    if (CommonZB::GetPackFinishVal(pack) == 1) done = CommonZB::MAX_LEVELS;
    auto* detail = btnLst[p]->GetComponent<PackDetailZB>();
    if (detail) {
      PackDetailZB::SetStrDes(detail->levelDoneDes,
                              std::to_string(done) + "/" + std::to_string(CommonZB::MAX_LEVELS) + " LEVELS");
      PackDetailZB::SetStrDes(detail->sizeDes, CommonZB::gameSizeDes[static_cast<size_t>(index)]);
    }
    if (auto* button = btnLst[p]->GetComponent<eng::Button>())
      press.Listen(button, [this, pack, button] { BtnPackClick(pack, button); });
  }
}

void LevelPackZB::BtnBackClick() {
  press.Take();
  Common::PlayClick();
  StartCoroutine(LoadSceneAfter(Common::TIME_SCENE_TRANSITION, "ZBLevelScene"));
}

// Blackens one text under each direct child, so the pack's name, progress and size lines all
// change while the scene change waits.
void LevelPackZB::BtnPackClick(int myPack, eng::Button* myButton) {
  std::string path = CommonZB::GetCurrDataDir(myPack);
  eng::GameObject* obj = myButton->gameObject();
  for (size_t c = 0; c < obj->ChildCount(); ++c)
    if (auto* t = obj->Child(c)->GetComponentInChildren<eng::Text>(true)) t->color = Common::blackColor;
  BtnClick(path, myPack);
}

void LevelPackZB::BtnClick(const std::string& path, int pack) {
  press.Take();
  Common::PlayClick();
  Common::SetKeyStr(CommonZB::KEY_CURR_DATA_DIR, path);
  Common::SetInt(CommonZB::KEY_CURR_PACK, pack);
  Common::SetKeyStr(Common::KEY_LAST_SCENE, "ZBPackScene");
  StartCoroutine(LoadSceneAfter(Common::TIME_SCENE_TRANSITION, "GameScene"));
}

// The scene name is taken by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the wait.
eng::Routine LevelPackZB::LoadSceneAfter(float seconds, std::string scene) {
  co_await eng::WaitForSeconds{seconds};
  eng::Engine::Get().LoadScene(scene);
}

void LevelPackZB::BtnBack() {
  Common::PlayClick();
  eng::Engine::Get().LoadScene("LevelScene");
}

// --- Scene content ---

void LevelPackZB::BuildScene(eng::Engine& e) {
  using kit::Palette;
  auto* ctrl = e.CreateObject("LevelPackZB")->AddComponent<LevelPackZB>();
  kit::ListHead head = kit::AddListHead(e, "canvasPacks", Common::gameNames_Long[kModeZB], "Choose a pack");
  eng::GameObject* canvas = head.canvas;
  ctrl->btnBack = head.btnBack;
  for (int p = 0; p < Common::PACK_COUNT; ++p) {
    float y = kit::RowY(p, Common::PACK_COUNT, 200, 60, 176);
    eng::Button* b = kit::AddButton(e, "Pack" + std::to_string(p), canvas, {0.5f, 1}, {0, y}, {620, 150}, "btn_pack");
    auto* detail = b->gameObject()->AddComponent<PackDetailZB>();
    detail->packNum = p;
    detail->packDes = kit::AddRect(e, "packDes", b->gameObject(), {0, 0.5f}, {250, 36}, {400, 50});
    kit::AddText(detail->packDes, Common::packNames[kModeZB][static_cast<size_t>(p)], 38, Palette::textLight,
                 eng::TextAnchor::MiddleLeft, true);
    detail->levelDoneDes = kit::AddRect(e, "levelDoneDes", b->gameObject(), {0, 0.5f}, {250, -4}, {400, 36});
    kit::AddText(detail->levelDoneDes, "", 28, Palette::gold, eng::TextAnchor::MiddleLeft);
    detail->sizeDes = kit::AddRect(e, "sizeDes", b->gameObject(), {0, 0.5f}, {250, -38}, {400, 30});
    kit::AddText(detail->sizeDes, "", 24, Palette::textMuted, eng::TextAnchor::MiddleLeft);
    // Start takes a button's position in btnLst as its pack number, so the buttons must be added
    // in pack order.
    ctrl->btnLst.push_back(b->gameObject());
  }
}
