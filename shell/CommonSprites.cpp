// Sprite objects, screen and world points, the shared sounds and the store page.
#include "shell/CommonSprites.h"

#include "engine/Log.h"
#include "engine/Render.h"
#include "shell/AudioPlay.h"
#include "shell/CommonStore.h"

using eng::Engine;

// --- Sprite objects ---

eng::GameObject* Common::MakeSpriteWithText(eng::Engine& e, const std::string& name, const std::string& sprite,
                                            int order, float textSize, eng::Color textColor, eng::Color tint) {
  eng::GameObject* root = e.CreateObject(name);
  auto* sr = root->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite.empty() ? nullptr : e.GetSprite(sprite);
  sr->color = tint;
  sr->sortingOrder = order;
  eng::GameObject* txt = e.CreateObject("txt", root);
  auto* tm = txt->AddComponent<eng::TextMesh>();
  tm->size = textSize;
  tm->color = textColor;
  tm->bold = true;
  tm->sortingOrder = order + 1;
  return root;
}

eng::Sprite* Common::TemplateSprite(const eng::Template* tpl) {
  if (!tpl) return nullptr;
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* probe = e.Instantiate(*tpl, {0, 0, 0});
  if (!probe) return nullptr;
  probe->SetActive(false);
  auto* sr = probe->GetComponent<eng::SpriteRenderer>();
  eng::Sprite* s = sr ? sr->sprite : nullptr;
  e.Destroy(probe);
  return s;
}

eng::Vec3 Common::WorldOf(eng::Vec2 screen) {
  eng::Vec3 p = eng::Engine::Get().mainCamera().ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y, 0};
}

eng::Vec2 Common::ScreenOf(eng::Vec3 world) {
  return eng::Engine::Get().mainCamera().WorldToScreenPoint(world).xy();
}

eng::TextMesh* Common::TextOf(eng::GameObject* obj) {
  return obj ? obj->GetComponentInChildren<eng::TextMesh>(true) : nullptr;
}

eng::GameObject* Common::InstGO(const eng::Template* tpl, float x, float y, float size, int order) {
  if (!tpl) return nullptr;
  eng::GameObject* obj = Engine::Get().Instantiate(*tpl, {x, y, 0});
  if (!obj) return nullptr;
  if (auto* sr = obj->GetComponent<eng::SpriteRenderer>()) {
    float w = sr->sprite ? static_cast<float>(sr->sprite->width) : 0;
    float s = w > 0 ? size / w : 1.0f;
    obj->transform.localScale = {s, s, 0};
    sr->sortingOrder = order;
  }
  return obj;
}

// --- Sounds and store page ---

void Common::PlayClick() {
  if (AudioPlay::Inst) AudioPlay::Inst->PlayClip(AudioPlay::Inst->clickClip);
}

void Common::TouchSound() {
  if (AudioPlay::Inst) AudioPlay::Inst->PlayClip(AudioPlay::Inst->touchClip);
}

void Common::CellTouchSound() {
  if (AudioPlay::Inst) AudioPlay::Inst->PlayClip(AudioPlay::Inst->cellTouchClip);
}

void Common::Rate() {
  if (Common::androidURL().empty()) {
    eng::Log::Error("no store page address in assets/settings.json (androidURL)");
    return;
  }
  Engine::Get().OpenURL(Common::androidURL());
}
