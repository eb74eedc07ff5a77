// Scene building blocks.
#include "shell/scenes/SceneKit.h"

namespace kit {

// Creates engine objects and attaches the UI components a scene is drawn with, the larger blocks
// being put together from the smaller ones: a button is a rectangle with an image and a filled
// text child. A canvas has to exist first, because the other helpers take it, or an object below
// it, as parent. They keep no state of their own and hand back the object or component, which the
// caller then positions, fills or wires to its controller.
eng::GameObject* AddCanvas(eng::Engine& e, const std::string& name, int sortingOrder) {
  eng::GameObject* o = e.CreateObject(name);
  auto* c = o->AddComponent<eng::Canvas>();
  c->referenceHeight = kRefHeight;
  c->sortingOrder = sortingOrder;
  return o;
}

eng::GameObject* AddRect(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                         eng::Vec2 pos, eng::Vec2 size) {
  return eng::AddRectObject(e, name, parent, anchor, pos, size);
}

eng::GameObject* AddFill(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<eng::RectTransform>()->Stretch();
  return o;
}

eng::GameObject* AddBackground(eng::Engine& e, eng::GameObject* canvas, const std::string& sprite) {
  eng::GameObject* o = AddFill(e, "background", canvas);
  auto* img = AddImage(o, sprite);
  img->cover = true;
  // The picture spans the whole canvas, so it is kept out of hit testing and takes no taps.
  img->raycastTarget = false;
  return o;
}

eng::Image* AddImage(eng::GameObject* obj, const std::string& sprite, eng::Color color) {
  auto* img = obj->AddComponent<eng::Image>();
  // An empty name leaves the sprite null without asking the engine for one; the mode list relies
  // on this for an id that has no row.
  img->sprite = sprite.empty() ? nullptr : eng::Engine::Get().GetSprite(sprite);
  img->color = color;
  return img;
}

eng::Text* AddText(eng::GameObject* obj, const std::string& text, float size, eng::Color color, eng::TextAnchor align,
                   bool bold) {
  auto* t = obj->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->bold = bold;
  return t;
}

eng::Button* AddButton(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                       eng::Vec2 pos, eng::Vec2 size, const std::string& sprite, const std::string& label,
                       float labelSize, eng::Color labelColor) {
  eng::GameObject* o = AddRect(e, name, parent, anchor, pos, size);
  AddImage(o, sprite, eng::Color::White());
  auto* b = o->AddComponent<eng::Button>();
  // Without a label no child is made, so a caller can add its own "txtLabel" at another place, as
  // the mode list does, and the name stays single.
  if (!label.empty()) {
    eng::GameObject* l = AddFill(e, "txtLabel", o);
    AddText(l, label, labelSize, labelColor, eng::TextAnchor::MiddleCenter, true);
  }
  return b;
}

ListHead AddListHead(eng::Engine& e, const std::string& canvasName, const std::string& title,
                     const std::string& subtitle) {
  ListHead head;
  head.canvas = AddCanvas(e, canvasName, 0);
  AddBackground(e, head.canvas, "bg_menu");
  head.btnBack = AddButton(e, "btnBack", head.canvas, {0, 1}, {70, -80}, {88, 88}, "btn_back");
  eng::GameObject* titleRect = AddRect(e, "txtTitle", head.canvas, {0.5f, 1}, {0, -80}, {520, 90});
  head.title = AddText(titleRect, title, 52, Palette::textLight, eng::TextAnchor::MiddleCenter, true);
  eng::GameObject* sub = AddRect(e, "txtSubtitle", head.canvas, {0.5f, 1}, {0, -150}, {700, 50});
  AddText(sub, subtitle, 34, Palette::textMuted);
  return head;
}

float RowY(int i, int count, float top, float bottom, float pitch) {
  float used = pitch * count;
  // Half of the space left over goes above the rows. For the pack list (5 rows, margins 200 and
  // 60, pitch 176) used is 880 of 1074, so start is 200 + 97 = 297. Rows that need more than the
  // band would start above the top margin, which is why the mode list calls this only when its
  // rows fit.
  float start = top + ((1334 - top - bottom) - used) / 2;
  // Half a pitch leads to the middle of the row: in the pack list row 0 lies at -385 and row 4 at
  // -1089.
  return -(start + pitch * i + pitch / 2);
}

}  // namespace kit
