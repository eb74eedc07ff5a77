// The colour-knot size list (see LevelSceneZB.h).
#include "modes/link/LevelSceneZB.h"

#include "modes/ModeIndex.h"
#include "modes/link/CommonZB.h"
#include "shell/Common.h"
#include "shell/scenes/SceneKit.h"

namespace {
// Lists the board sizes and hands the chosen one to the pack list. BuildScene lays out the buttons
// with empty labels, and Start writes the labels from the size table and binds each press to its
// row index. That index leads a press through BtnSizeClick to OpenSizeAfter, which stores the
// size's name and changes scene after a wait.
eng::Text* FirstText(eng::GameObject* obj) { return obj ? obj->GetComponentInChildren<eng::Text>(true) : nullptr; }
}  // namespace

void LevelSceneZB::Awake() {
  auto& e = eng::Engine::Get();
  e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
}

void LevelSceneZB::Start() {
  press.Listen(btnBack, [this] { BtnBackClick(); });
  // At most one button per row of the size table.
  for (size_t i = 0; i < btnLst.size() && i < CommonZB::gameSizeStrs.size(); ++i) {
    // The same index later picks the stored name from gameSizeNames in BtnSizeClick, so the two
    // tables must keep the same order.
    if (eng::Text* t = FirstText(btnLst[i]->gameObject())) t->text = CommonZB::gameSizeStrs[i];
    int currI = static_cast<int>(i);
    press.Listen(btnLst[i], [this, currI] { BtnSizeClick(currI); });
  }
}

void LevelSceneZB::BtnBackClick() {
  press.Take();
  Common::PlayClick();
  StartCoroutine(LoadListAfter(Common::TIME_SCENE_TRANSITION));
}

eng::Routine LevelSceneZB::LoadListAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  eng::Engine::Get().LoadScene("GameLstScene");
}

void LevelSceneZB::BtnSizeClick(int currI) {
  press.Take();
  Common::PlayClick();
  if (eng::Text* t = FirstText(btnLst[static_cast<size_t>(currI)]->gameObject())) t->color = Common::blackColor;
  StartCoroutine(OpenSizeAfter(Common::TIME_SCENE_TRANSITION, CommonZB::gameSizeNames[static_cast<size_t>(currI)]));
}

eng::Routine LevelSceneZB::OpenSizeAfter(float seconds, std::string sizeName) {
  co_await eng::WaitForSeconds{seconds};
  // Must come before the load: LevelPackZB::Start looks this name up to find its size row.
  Common::SetKeyStr(CommonZB::KEY_DES_STR, sizeName);
  eng::Engine::Get().LoadScene("ZBPackScene");
}

// --- Scene content ---

void LevelSceneZB::BuildScene(eng::Engine& e) {
  using kit::Palette;
  auto* ctrl = e.CreateObject("LevelSceneZB")->AddComponent<LevelSceneZB>();
  kit::ListHead head = kit::AddListHead(e, "canvasSizes", Common::gameNames_Long[kModeZB], "Choose a board size");
  eng::GameObject* canvas = head.canvas;
  ctrl->btnBack = head.btnBack;
  // Eleven rows between the subtitle and the bottom edge.
  const float top = 200, bottom = 40, pitch = (1334 - top - bottom) / CommonZB::SIZE_COUNT;
  for (int i = 0; i < CommonZB::SIZE_COUNT; ++i) {
    // The centre of row i, measured down from the top edge. With 11 rows the pitch is 1094 / 11,
    // about 99.5, so row 0 sits near -249.7 and row 10 near -1244.3, half a pitch above the bottom
    // margin.
    float y = -(top + pitch * static_cast<float>(i) + pitch / 2);
    // The height is 14 less than the pitch, which leaves that much of a gap between neighbouring
    // buttons.
    eng::Button* b = kit::AddButton(e, "Size" + std::to_string(i), canvas, {0.5f, 1}, {0, y}, {560, pitch - 14},
                                    "btn_mode", "", 36, Palette::textLight);
    // Clear of the arrow at the button's right end.
    eng::GameObject* label = kit::AddRect(e, "txtLabel", b->gameObject(), {0.5f, 0.5f}, {-14, 2}, {440, 60});
    kit::AddText(label, "", 36, Palette::textLight, eng::TextAnchor::MiddleCenter, true)->bestFit = true;
    ctrl->btnLst.push_back(b);
  }
}
