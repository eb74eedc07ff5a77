// The frame's services to the modes (see Frame.h).
#include "shell/Frame.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "shell/CommonStore.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"

// Passes a mode's requests on to the running GameScene or to GameFace, looking up their shared
// Inst pointers at each call instead of keeping them. Text and visibility changes take effect at
// once, while a finished level is handed to a coroutine that the frame itself runs. LeaveLevel and
// OfferBanner go to static functions of GameScene, which make their own check for a frame.
bool Frame::Running() { return GameScene::Inst != nullptr; }

bool Frame::TouchAllowed() { return GameScene::Inst && GameScene::Inst->touchAllowedState; }

void Frame::AllowTouch(bool allowed) {
  if (GameScene::Inst) GameScene::Inst->SetTouchAllowedState(allowed);
}

int Frame::CurrentMode() { return GameScene::Inst ? GameScene::Inst->GetCurrGameId() : -1; }

int Frame::CurrentLevel() { return GameScene::Inst ? GameScene::Inst->GetCurrLevel() : 0; }

void Frame::FinishLevel(float delay, const std::string& title, const std::string& content) {
  // GameSuccess takes both texts by value, so the caller's strings need not outlive the delay.
  if (GameScene* frame = GameScene::Inst) frame->StartCoroutine(frame->GameSuccess(delay, title, content));
}

void Frame::FinishOwnLevel(float delay, const std::string& levelKey, int level, int levelCount,
                           const std::string& title, const std::string& content) {
  eng::Log::Debug("Finished.");
  // With levelCount 10, finishing level 8 stores 9 and finishing level 9 stores nothing, so this
  // line never writes an index past the last level. The store does not depend on a running frame.
  if (level < levelCount - 1) Common::SetInt(levelKey, level + 1);
  // GameSuccess blocks touch only after its delay, so without this call the solved board would
  // still take touches during the wait.
  AllowTouch(false);
  FinishLevel(delay, title, content);
}

void Frame::LeaveLevel(const std::string& mode, const std::string& path, const std::string& listScene) {
  GameScene::LeaveLevel(mode, path, listScene);
}

void Frame::SetCountText(const std::string& text) {
  if (GameFace* f = GameFace::Inst) f->SetTxt(f->txtCount, text);
}

void Frame::ShowMessage(const std::string& title, const std::string& text) {
  if (GameFace* f = GameFace::Inst) f->ShowCGAlert(title, text);
}

void Frame::ShowClear(bool shown) {
  if (!GameScene::Inst) return;
  if (shown) GameScene::Inst->OnClearBtn();
  else GameScene::Inst->OffClearBtn();
}

void Frame::ShowTopSlide(bool sliding) {
  if (!GameScene::Inst) return;
  // The Off and On in these names refer to the level and detail texts, so a slide that begins
  // calls OffTopFace.
  if (sliding) GameScene::Inst->OffTopFace();
  else GameScene::Inst->OnTopFace();
}

void Frame::ShowSeriesSlide(bool sliding) {
  if (GameFace* f = GameFace::Inst) {
    // The series slide swaps the texts directly on the face and leaves txtSlide, the top bar's own
    // slide text, as it was.
    SetShown(f->txtLevel, !sliding);
    SetShown(f->txtDetail, !sliding);
    SetShown(f->txtSlideCfs, sliding);
  }
}

void Frame::SetSlideText(const std::string& text) {
  if (GameFace* f = GameFace::Inst) f->SetTxt(f->txtSlide, text);
}

void Frame::SetSeriesSlideText(const std::string& text) {
  if (GameFace* f = GameFace::Inst) f->SetTxt(f->txtSlideCfs, text);
}

void Frame::OfferBanner(float bottomY) { GameScene::OfferBanner(bottomY, eng::Engine::Get().screen().dpi); }

void Frame::HideBanner() {
  if (GameScene::Inst) GameScene::Inst->HideBanner();
}
