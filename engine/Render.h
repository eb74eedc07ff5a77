// World drawing components: sprites, sprite renderers, text meshes and two-point line renderers.
#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

// A texture rectangle; at 100 texture pixels per world unit, its world size is width / 100 by height / 100.
struct Sprite {
  std::string name;
  int width = 0;    // texture pixels
  int height = 0;
  float pixelsPerUnit = 100;
  void* texture = nullptr;   // its pixels, owned by the renderer
};

// Every drawable keeps a creation number: equal sorting orders draw in creation order.
class Drawable : public Component {
public:
  Drawable();
  int sortingOrder = 0;
  uint64_t drawSeq() const { return seq_; }
private:
  uint64_t seq_;
};

class SpriteRenderer : public Drawable {
public:
  Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // World rectangle covered by the sprite, centred on the object, scaled by its world scale.
  Rect WorldBounds() const;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text in the world: size is the line height in world units at scale 1, multiplied by the object's world scale.
class TextMesh : public Drawable {
public:
  std::string text;
  Color color = Color::White();
  float size = 0.5f;
  bool bold = false;
  TextAnchor anchor = TextAnchor::MiddleCenter;
};

// A polyline of world points with a width and colour that run from start to end, with rounded ends.
class LineRenderer : public Drawable {
public:
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPosition(int i, Vec3 p) { positions.at(static_cast<size_t>(i)) = p; }
  Vec3 GetPosition(int i) const { return positions.at(static_cast<size_t>(i)); }
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  int numCapVertices = 0;  // 0: square ends; more: rounded ends with that many extra vertices
};

}  // namespace eng
