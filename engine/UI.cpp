// Interface layout and hit tests: canvas scaling, rectangle placement, the topmost element under a point.
#include "engine/UI.h"

#include "engine/Engine.h"

namespace eng {

// Works out interface rectangles in canvas units and finds the element under a screen point. A
// rectangle asks its nearest ancestor with a RectTransform or Canvas for its area, so a call walks
// up the hierarchy anew and no layout is cached here. ScreenRect turns the result into pixels, the
// form in which the hit test compares it with the pointer.
float Canvas::ScaleFactor() const {
  if (referenceHeight <= 0) return 1.0f;
  // A 2668 pixel screen with a reference height of 1334 gives 2 pixels a unit.
  return static_cast<float>(Engine::Get().screen().height) / referenceHeight;
}

Rect Canvas::CanvasRect() const {
  const Screen& s = Engine::Get().screen();
  float k = ScaleFactor();
  return {0, 0, s.width / k, s.height / k};
}

Canvas* RectTransform::GetCanvas() const {
  for (GameObject* o = gameObject(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

static Rect ParentRect(const GameObject* obj) {
  GameObject* p = obj->Parent();
  if (!p) return {};
  if (auto* rt = p->GetComponent<RectTransform>()) return rt->CanvasRect();
  if (auto* c = p->GetComponent<Canvas>()) return c->CanvasRect();
  // A parent with neither component has no area of its own, so the search passes through it.
  return ParentRect(p);
}

Rect RectTransform::CanvasRect() const {
  const GameObject* obj = gameObject();
  // On a canvas object the canvas decides, and the object's own anchors and size are ignored.
  if (auto* c = obj->GetComponent<Canvas>()) return c->CanvasRect();
  Rect pr = ParentRect(obj);
  float ax0 = pr.x + anchorMin.x * pr.w, ax1 = pr.x + anchorMax.x * pr.w;
  float ay0 = pr.y + anchorMin.y * pr.h, ay1 = pr.y + anchorMax.y * pr.h;
  // With both anchors equal the size is sizeDelta itself. Stretched over a 750 wide parent, a
  // sizeDelta of -50 gives 700.
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  // Scale (a pulse, a zoomed panel) grows the rectangle around its pivot, parents' scales included.
  Vec3 s = obj->lossyScale();
  w *= s.x;
  h *= s.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::ScreenRect() const {
  Canvas* c = GetCanvas();
  float k = c ? c->ScaleFactor() : 1.0f;
  Rect r = CanvasRect();
  return {r.x * k, r.y * k, r.w * k, r.h * k};
}

GameObject* AddRectObject(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchor(anchor);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

void Button::Click() {
  // Listeners may add listeners; only those present at the press run.
  auto fns = listeners_;
  // The copy also keeps the loop valid when a listener clears the list.
  for (auto& fn : fns) fn();
}

static void Hits(GameObject* o, Vec2 p, GameObject*& top) {
  // Returning before the children hides the whole subtree.
  if (!o->activeSelf() || o->IsDestroyed()) return;
  if (auto* g = o->GetComponent<Graphic>(); g && g->enabled && g->raycastTarget && g->color.a > 0) {
    if (auto* rt = o->GetComponent<RectTransform>(); rt && rt->ScreenRect().Contains(p)) top = o;
  }
  // Later children draw over earlier ones, so the last hit wins.
  for (size_t i = 0; i < o->ChildCount(); ++i) Hits(o->Child(i), p, top);
}

GameObject* RaycastUI(Vec2 p) {
  Engine& e = Engine::Get();
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (size_t i = 0; i < e.RootCount(); ++i) {
    for (auto* canvas : e.Root(i)->GetComponentsInChildren<Canvas>()) {
      if (!canvas->enabled) continue;
      GameObject* top = nullptr;
      Hits(canvas->gameObject(), p, top);
      // A tie goes to the canvas found later. Testing best first lets a canvas with a negative
      // order win when nothing else was hit.
      if (top && (!best || canvas->sortingOrder >= bestOrder)) {
        best = top;
        bestOrder = canvas->sortingOrder;
      }
    }
  }
  return best;
}

bool IsPointerOverUI() {
  Input& in = Engine::Get().input();
  Vec2 p = in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition();
  return RaycastUI(p) != nullptr;
}

}  // namespace eng
