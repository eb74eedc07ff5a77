// The search boards' shared pieces.
#include "modes/search/SearchKit.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"

namespace searchkit {

// --- Joining the frame ---

namespace {
void ShowSeriesSlide(bool sliding) {
  if (GameFace* f = GameFace::Inst) {
    SetShown(f->txtLevel, !sliding);
    SetShown(f->txtDetail, !sliding);
    SetShown(f->txtSlideCfs, sliding);
  }
}
}  // namespace

void JoinFrame(SlideSelection& slide, SlideText text, std::function<eng::Color(int)> lineColor,
               std::function<void(const std::string&)> check) {
  slide.hooks.touchAllowed = [] { return GameScene::Inst && GameScene::Inst->touchAllowedState; };
  slide.hooks.setTouchAllowed = [](bool on) {
    if (GameScene::Inst) GameScene::Inst->touchAllowedState = on;
  };
  eng::Text* GameFace::*element = text == SlideText::Series ? &GameFace::txtSlideCfs : &GameFace::txtSlide;
  slide.hooks.showSlideText = [element](const std::string& t) {
    if (GameFace::Inst && GameFace::Inst->*element) (GameFace::Inst->*element)->text = t;
  };
  if (text == SlideText::Series) {
    slide.hooks.onPress = [] { ShowSeriesSlide(true); };
    slide.hooks.onRelease = [] { ShowSeriesSlide(false); };
  } else {
    slide.hooks.onPress = [] {
      if (GameScene::Inst) GameScene::Inst->OffTopFace();
    };
    slide.hooks.onRelease = [] {
      if (GameScene::Inst) GameScene::Inst->OnTopFace();
    };
  }
  slide.hooks.lineColor = std::move(lineColor);
  slide.hooks.check = std::move(check);
}

void FinishLevel(const std::string& levelKey, int level, int maxLevel, const std::string& title,
                 const std::string& message) {
  eng::Log::Debug("Finished.");
  if (level < maxLevel - 1) Common::SetInt(levelKey, level + 1);
  if (GameScene* frame = GameScene::Inst) {
    frame->touchAllowedState = false;
    frame->StartCoroutine(frame->GameSuccess(2.0f, title, message));
  }
}

bool TemplateSpriteSize(const eng::Template* tpl, float& w, float& h) {
  eng::Sprite* sprite = Common::TemplateSprite(tpl);
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
  w = static_cast<float>(sprite->width);
  h = static_cast<float>(sprite->height);
  return true;
}

eng::GameObject* MakeBoardCell(eng::Engine& e, const std::string& name, const std::string& sprite, int order,
                               float textSize, eng::Color textColor, float cellRatio, eng::Color tint) {
  eng::GameObject* root = Common::MakeSpriteWithText(e, name, sprite, order, textSize, textColor, tint);
  // InstGO scales the sprite's pixel width to the cell's size, so in the sprite's local units (100 pixels each) the
  // pitch is that width / 100 / cellRatio; a square, like the cell squares FindCell tests.
  auto* sr = root->GetComponent<eng::SpriteRenderer>();
  float spriteW = sr && sr->sprite && sr->sprite->width > 0 ? static_cast<float>(sr->sprite->width) : 100.0f;
  float side = spriteW / 100.0f / (cellRatio > 0 ? cellRatio : 1.0f);
  root->AddComponent<eng::BoxCollider2D>()->size = {side, side};
  return root;
}

eng::GameObject* MakeBoardBackground(eng::Engine& e, const std::string& name, int order) {
  eng::GameObject* root = e.CreateObject(name);
  auto* sr = root->AddComponent<eng::SpriteRenderer>();
  sr->sprite = e.GetSprite("big_bg");
  sr->sortingOrder = order;
  return root;
}

eng::GameObject* AddLineSlots(eng::Engine& e, eng::GameObject* controllerObject, int count) {
  eng::GameObject* lineRens = e.CreateObject("lineRens", controllerObject);
  for (int k = 0; k < count; ++k) {
    eng::GameObject* slot = e.CreateObject("line" + std::to_string(k), lineRens);
    auto* lr = slot->AddComponent<eng::LineRenderer>();
    lr->numCapVertices = 6;
    lr->SetPositionCount(0);
  }
  return lineRens;
}

}  // namespace searchkit
