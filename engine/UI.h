// The interface kit: canvases drawn above the world, rectangles, images, texts and buttons with click listeners.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render.h"

namespace eng {

class Engine;

// A screen-space canvas. Its children lay out in canvas units; with a reference height the canvas scales so that
// the reference height fills the screen height (layouts authored for 1334 pixels hold on every screen).
class Canvas : public Component {
public:
  int sortingOrder = 0;
  float referenceHeight = 0;  // 0: canvas units are screen pixels
  float ScaleFactor() const;
  Rect CanvasRect() const;    // in canvas units, origin bottom left
};

// Placement inside the parent rectangle: anchors and pivot as fractions, offsets and size in canvas units.
class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }
  // The rectangle in canvas units and in screen pixels (origin bottom left), parents and scales applied.
  Rect CanvasRect() const;
  Rect ScreenRect() const;
  Canvas* GetCanvas() const;
};

// Anything an interface element draws; raycastTarget makes it catch the pointer.
class Graphic : public Component {
public:
  Color color = Color::White();
  bool raycastTarget = true;
};

class Image : public Graphic {
public:
  Sprite* sprite = nullptr;  // none: a plain rectangle of the colour
  bool preserveAspect = false;  // fit inside the rectangle, keeping the sprite's proportions
  bool cover = false;           // fill the rectangle, keeping proportions, cropping what overflows
};

class Text : public Graphic {
public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 32;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;  // one line, its size lowered until it fits the width
};

class Button : public Component {
public:
  bool interactable = true;
  Color pressedTint{200, 200, 200, 255};
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Click();  // calls every listener in the order they were added
  bool pressed = false;
private:
  std::vector<std::function<void()>> listeners_;
};

// A new object with a rectangle anchored at a point of its parent (fractions), offset and sized in canvas units.
GameObject* AddRectObject(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);

// The interface under a screen point: the topmost raycast target of the topmost canvas, or none.
GameObject* RaycastUI(Vec2 screenPoint);
// Whether the pointer (the primary touch or the mouse) is over an interface element.
bool IsPointerOverUI();

}  // namespace eng
