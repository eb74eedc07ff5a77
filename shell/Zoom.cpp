// The game scene's camera zoom and pan, read from the engine's touches each frame.
#include "shell/Zoom.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "shell/GameScene.h"

// Start derives the camera's size limits from the screen, and Update turns touches into pan, reset
// or pinch. A press on empty space sets panning and fixes the bounds for that drag, and Pan then
// compares each position with the press point. Pinch acts only with two touches, the other
// gestures only with one.
void Zoom::Start() {
  eng::Engine& e = eng::Engine::Get();
  maxSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
  // Each step takes a tenth off: a default size of 6.4 with 6 steps gives 6.4 - 3.84 = 2.56.
  minSize = maxSize + maxSize * (-0.1f) * static_cast<float>(zoomSteps);
  panning = false;
  auto& p = gameObject()->transform.localPosition;
  p = {-p.x, -p.y, p.z};
}

void Zoom::Update() {
  if (!GameScene::Inst || !GameScene::Inst->touchAllowedState) return;
  eng::Engine& e = eng::Engine::Get();
  eng::Input& in = e.input();
  if (in.GetMouseButtonDown()) {
    eng::Vec2 p = in.mousePosition();
    eng::Vec2 world = e.mainCamera().ScreenToWorldPoint({p.x, p.y, 0}).xy();
    // A press that hits a collider leaves panning off, so dragging over tiles does not move the
    // camera.
    if (!eng::Physics2D::Raycast(world)) {
      panning = true;
      ComputePanBounds();
      panStart = panLast = p;
    }
  } else if (in.GetMouseButtonUp()) {
    panning = false;
  }
  if (panning && in.touchCount() == 1 && in.GetTouch(0).phase == eng::TouchPhase::Moved) {
    Pan();
  } else if (in.touchCount() == 1 && in.GetTouch(0).phase == eng::TouchPhase::Began && in.GetTouch(0).tapCount == 2) {
    ResetZoom();
  }
  Pinch();
}

void Zoom::ComputePanBounds() {
  eng::Engine& e = eng::Engine::Get();
  float W = static_cast<float>(e.screen().width), H = static_cast<float>(e.screen().height);
  // The view's height in pixels, at 100 per unit and twice the half-height. On a 720 x 1280
  // screen, size 2.56 gives 512 and bounds of 432 and 768; the default size gives about 0, so
  // there is no room to pan.
  float v = e.mainCamera().orthographicSize * 200.0f;
  panBoundX = std::fabs(W - v * W / H);
  panBoundY = std::fabs(H - v);
}

void Zoom::Pan() {
  eng::Engine& e = eng::Engine::Get();
  eng::Vec2 p = e.input().mousePosition();
  if (std::fabs(p.x - panStart.x) < panBoundX && std::fabs(p.y - panStart.y) < panBoundY) {
    eng::Vec2 d = p - panLast;
    panLast = p;
    eng::Camera& cam = e.mainCamera();
    eng::Vec3 c = cam.WorldToScreenPoint(cam.position);
    // The camera's screen point is shifted against the drag, so the board follows the finger; z is
    // kept below.
    eng::Vec3 w = cam.ScreenToWorldPoint({c.x - d.x, c.y - d.y, 0});
    cam.position = {w.x, w.y, cam.position.z};
  }
}

void Zoom::ResetZoom() {
  eng::Camera& cam = eng::Engine::Get().mainCamera();
  cam.orthographicSize = maxSize;
  cam.position = {0, 0, -10};
}

void Zoom::Pinch() {
  eng::Input& in = eng::Engine::Get().input();
  if (in.touchCount() != 2) return;
  eng::Touch t0 = in.GetTouch(0), t1 = in.GetTouch(1);
  if (t0.phase != eng::TouchPhase::Moved || t1.phase != eng::TouchPhase::Moved) return;
  float cur = (t0.position - t1.position).Length();
  // Taking each touch's delta off its position gives the finger distance before this movement.
  float prev = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
  float diff = cur - prev;
  eng::Camera& cam = eng::Engine::Get().mainCamera();
  if (diff > 0) {
    if (cam.orthographicSize > minSize) cam.orthographicSize -= zoomStep * cam.orthographicSize;
  } else if (diff < 0) {
    if (cam.orthographicSize < maxSize) cam.orthographicSize += zoomStep * cam.orthographicSize;
    else ResetZoom();
  }
}
