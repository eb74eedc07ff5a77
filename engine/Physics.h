// 2D colliders and point casts for board objects.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Collider2D : public Component {
public:
  Vec2 offset{0, 0};
  virtual bool OverlapPoint(Vec2 world) const = 0;
};

// A box of size (local units) around the object's position, scaled by its world scale.
class BoxCollider2D : public Collider2D {
public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
};

namespace Physics2D {
// The collider under a world point: of the active colliders there, the one whose object draws on top
// (highest sorting order, then the latest created); nullptr when none.
Collider2D* Raycast(Vec2 world);
}  // namespace Physics2D

}  // namespace eng
