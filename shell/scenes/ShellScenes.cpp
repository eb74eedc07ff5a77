// Scene content of the splash, the mode list and the pack list.
#include "shell/scenes/ShellScenes.h"

#include <string>

#include "ads/AdsSetup.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "shell/AudioPlay.h"
#include "shell/Common.h"
#include "shell/GameLstScene.h"
#include "shell/LevelPackScene.h"
#include "shell/ListScroll.h"
#include "shell/ModeRow.h"
#include "shell/StartScene.h"
#include "shell/scenes/SceneKit.h"

using kit::Palette;

namespace {

// The splash's subtitle: the number of modes in words ("Eight grid puzzles"), in digits past twelve.
std::string PuzzleCountText(int count) {
  static const char* const kWords[] = {"No",  "One", "Two",  "Three", "Four",   "Five",  "Six",
                                       "Seven", "Eight", "Nine", "Ten",   "Eleven", "Twelve"};
  std::string n = count >= 0 && count <= 12 ? kWords[count] : std::to_string(count);
  return n + (count == 1 ? " grid puzzle" : " grid puzzles");
}

// The sound player and the other components that live for the whole run; made once, by the first scene.
void BuildPersistent(eng::Engine& e) {
  eng::GameObject* audio = e.CreateObject("AudioPlay");
  audio->AddComponent<eng::AudioSource>();
  auto* player = audio->AddComponent<AudioPlay>();
  player->clickClip = e.GetClip("click");
  player->touchClip = e.GetClip("touch");
  player->cellTouchClip = e.GetClip("celltouch");
  ads::CreatePersistentAdObjects(e, {&Common::RewardSuccess, &Common::RewardFail});
}

void BuildStartScene(eng::Engine& e) {
  e.CreateObject("StartScene")->AddComponent<StartScene>();
  BuildPersistent(e);
  eng::GameObject* canvas = kit::AddCanvas(e, "canvasSplash", 0);
  kit::AddBackground(e, canvas, "splash");
  // Below the picture's board, which covers the upper middle of the screen at any screen shape.
  eng::GameObject* title = kit::AddRect(e, "txtTitle", canvas, {0.5f, 0}, {0, 370}, {700, 110});
  kit::AddText(title, "PUZZLES", 88, Palette::textLight, eng::TextAnchor::MiddleCenter, true);
  eng::GameObject* sub = kit::AddRect(e, "txtSubtitle", canvas, {0.5f, 0}, {0, 285}, {700, 60});
  kit::AddText(sub, PuzzleCountText(Common::ModeCount()), 38, Palette::textMuted);
  eng::GameObject* foot = kit::AddRect(e, "txtLoading", canvas, {0.5f, 0}, {0, 130}, {700, 50});
  kit::AddText(foot, "Loading ...", 32, Palette::textMuted);
}

void BuildModeList(eng::Engine& e) {
  auto* ctrl = e.CreateObject("GameLstScene")->AddComponent<GameLstScene>();
  eng::GameObject* canvas = kit::AddCanvas(e, "canvasModes", 0);
  kit::AddBackground(e, canvas, "bg_menu");
  eng::GameObject* title = kit::AddRect(e, "txtTitle", canvas, {0.5f, 1}, {0, -90}, {700, 100});
  kit::AddText(title, "PUZZLES", 72, Palette::textLight, eng::TextAnchor::MiddleCenter, true);
  eng::GameObject* sub = kit::AddRect(e, "txtSubtitle", canvas, {0.5f, 1}, {0, -160}, {700, 50});
  kit::AddText(sub, "Choose a puzzle", 34, Palette::textMuted);
  // The rows fill the band between the subtitle and the foot, centred when they fit; a longer list starts at the
  // band's top and scrolls until its last row sits at the band's foot.
  const float pitch = 128, rowHeight = 130, top = 200, bottom = 40;
  const int count = Common::ModeCount();
  const float band = kit::kRefHeight - top - bottom;
  const bool fits = pitch * static_cast<float>(count) <= band;
  eng::GameObject* rows = kit::AddFill(e, "modeRows", canvas);
  auto* scroll = rows->AddComponent<ListScroll>();
  scroll->content = rows->GetComponent<eng::RectTransform>();
  scroll->range = fits ? 0 : pitch * static_cast<float>(count) - band;
  // Neighbouring rows overlap by a hair (the row is taller than the pitch): the first row's top is that much
  // above the band.
  scroll->bandTop = top - (rowHeight - pitch) / 2;
  scroll->bandBottom = kit::kRefHeight;
  for (int id = 0; id < count; ++id) {
    const ModeRow* row = ModeRows::Of(id);
    float y = fits ? kit::RowY(id, count, top, bottom, pitch) : -(top + pitch * static_cast<float>(id) + pitch / 2);
    eng::Button* b =
        kit::AddButton(e, "Mode" + std::to_string(id), rows, {0.5f, 1}, {0, y}, {620, rowHeight}, "btn_mode");
    b->gameObject()->AddComponent<GameId>(id);
    eng::GameObject* icon = kit::AddRect(e, "icon", b->gameObject(), {0, 0.5f}, {70, 3}, {84, 84});
    kit::AddImage(icon, row ? row->icon : "")->raycastTarget = false;
    eng::GameObject* label = kit::AddRect(e, "txtLabel", b->gameObject(), {0, 0.5f}, {325, 3}, {370, 80});
    kit::AddText(label, Common::gameNames_Long[id], 38, Palette::textLight, eng::TextAnchor::MiddleLeft, true)->bestFit = true;
    ctrl->btnLst.push_back(b);
    scroll->rows.push_back(b);
  }
}

void BuildPackList(eng::Engine& e) {
  auto* ctrl = e.CreateObject("LevelPackScene")->AddComponent<LevelPackScene>();
  kit::ListHead head = kit::AddListHead(e, "canvasPacks", "", "Choose a pack");
  eng::GameObject* canvas = head.canvas;
  ctrl->btnBack = head.btnBack;
  ctrl->txtTitle = head.title;
  ctrl->txtTitle->bestFit = true;
  const float pitch = 176;
  for (int i = 0; i < Common::PACK_COUNT; ++i) {
    eng::Button* b = kit::AddButton(e, "Pack" + std::to_string(i), canvas, {0.5f, 1}, {0, kit::RowY(i, 5, 200, 60, pitch)},
                                    {620, 150}, "btn_pack");
    auto* detail = b->gameObject()->AddComponent<PackDetail>();
    eng::GameObject* name = kit::AddRect(e, "txtName", b->gameObject(), {0, 0.5f}, {250, 20}, {400, 60});
    detail->txtName = kit::AddText(name, "", 42, Palette::textLight, eng::TextAnchor::MiddleLeft, true);
    eng::GameObject* done = kit::AddRect(e, "txtDone", b->gameObject(), {0, 0.5f}, {250, -32}, {400, 44});
    detail->txtDone = kit::AddText(done, "", 32, Palette::gold, eng::TextAnchor::MiddleLeft);
    ctrl->btnLst.push_back(b);
  }
}

}  // namespace

void RegisterShellScenes() {
  eng::Engine::RegisterScene("StartScene", BuildStartScene);
  eng::Engine::RegisterScene("GameLstScene", BuildModeList);
  eng::Engine::RegisterScene("LevelPackScene", BuildPackList);
}
