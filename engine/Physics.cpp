// Point tests of 2D colliders and the point cast that picks the board object under a touch.
#include "engine/Physics.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace eng {

bool BoxCollider2D::OverlapPoint(Vec2 w) const {
  Vec3 p = gameObject()->position();
  Vec3 s = gameObject()->lossyScale();
  float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
  float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
  return std::fabs(w.x - cx) <= hw && std::fabs(w.y - cy) <= hh;
}

bool CircleCollider2D::OverlapPoint(Vec2 w) const {
  Vec3 p = gameObject()->position();
  Vec3 s = gameObject()->lossyScale();
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  float dx = w.x - (p.x + offset.x * s.x), dy = w.y - (p.y + offset.y * s.y);
  return dx * dx + dy * dy <= r * r;
}

namespace Physics2D {

Collider2D* Raycast(Vec2 world) {
  Engine& e = Engine::Get();
  Collider2D* best = nullptr;
  int bestOrder = 0;
  for (size_t i = 0; i < e.RootCount(); ++i) {
    for (auto* c : e.Root(i)->GetComponentsInChildren<Collider2D>()) {
      if (!c->enabled || c->gameObject()->IsDestroyed() || !c->OverlapPoint(world)) continue;
      auto* d = c->GetComponent<Drawable>();
      int order = d ? d->sortingOrder : 0;
      // Later objects win ties: they are drawn on top.
      if (!best || order > bestOrder || (order == bestOrder && c->gameObject()->Id() > best->gameObject()->Id())) {
        best = c;
        bestOrder = order;
      }
    }
  }
  return best;
}

}  // namespace Physics2D
}  // namespace eng
