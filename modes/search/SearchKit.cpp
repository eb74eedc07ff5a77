// The search boards' shared pieces.
#include "modes/search/SearchKit.h"

#include <cctype>

namespace searchkit {

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

eng::Vec3 WorldOf(eng::Vec2 screen) {
  eng::Vec3 p = eng::Engine::Get().mainCamera().ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y, 0};
}

eng::Vec2 ScreenOf(eng::Vec3 world) { return eng::Engine::Get().mainCamera().WorldToScreenPoint(world).xy(); }

eng::TextMesh* TextOf(eng::GameObject* obj) { return obj ? obj->GetComponentInChildren<eng::TextMesh>(true) : nullptr; }

bool TemplateSpriteSize(const eng::Template* tpl, float& w, float& h) {
  if (!tpl) return false;
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* probe = e.Instantiate(*tpl, {0, 0, 0});
  bool ok = false;
  if (auto* sr = probe ? probe->GetComponent<eng::SpriteRenderer>() : nullptr; sr && sr->sprite) {
    if (sr->sprite->width > 0 && sr->sprite->height > 0) {
      w = static_cast<float>(sr->sprite->width);
      h = static_cast<float>(sr->sprite->height);
      ok = true;
    }
  }
  if (probe) e.Destroy(probe);
  return ok;
}

eng::GameObject* MakeSpriteWithText(eng::Engine& e, const std::string& name, const std::string& sprite, int order,
                                    float textSize, eng::Color textColor, eng::Color tint) {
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
