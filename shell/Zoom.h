// Camera zoom and pan of the game scene: a two-finger pinch scales the main camera between its default size and
// 0.4 of it, a one-finger drag from empty space moves it as far as the zoom leaves room, a double tap resets it.
// Idle while the frame blocks touch.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class Zoom : public eng::Component {
public:
  float zoomStep = 0.07f;
  int zoomSteps = 6;
  float maxSize = 0;
  float minSize = 0;
  bool panning = false;
  float panBoundX = 0, panBoundY = 0;
  eng::Vec2 panStart{}, panLast{};

  void Start() override;
  void Update() override;

  void ComputePanBounds();
  void Pan();
  void ResetZoom();
  void Pinch();
};
