// Headless stepping and synthetic touches: a tap is a down and an up a frame apart, drags move once a frame.
#include "engine/HeadlessDriver.h"

#include <chrono>
#include <cmath>

#include "engine/FrameStats.h"
#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/UI.h"

namespace eng {

// Drives an owned engine by queueing pointer events and then stepping frames, so that each gesture
// is spread over the frames a real one would take. Gestures and Seconds all advance through
// Frames, which is where the optional timing and the afterFrame hook apply. Points come in with y
// counted from the top and pass through ToScreen before they reach the input queue.
HeadlessDriver::HeadlessDriver(EngineConfig config) : engine_(std::make_unique<Engine>(std::move(config))) {}
HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::RecordFrames(std::unique_ptr<FrameStats> stats) { stats_ = std::move(stats); }

Vec2 HeadlessDriver::ToScreen(float x, float y) const {
  // The flip is its own inverse, so PointOf uses it for the way back too: at height 720, y 100
  // becomes 620 and 620 becomes 100.
  return {x, static_cast<float>(engine_->screen().height) - y};
}

void HeadlessDriver::Frames(int n) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < n; ++i) {
    if (!stats_) {
      engine_->Step(kStep);
      if (afterFrame) afterFrame();
      continue;
    }
    auto t0 = Clock::now();
    engine_->Step(kStep);
    auto t1 = Clock::now();
    // Drawn inside the timed span and before LastStats is read, so the pixel count belongs to this
    // frame's draw.
    bool drawn = !engine_->Render().empty();
    auto t2 = Clock::now();
    stats_->Add(engine_->frameCount(), engine_->time(), drawn, std::chrono::duration<double, std::milli>(t1 - t0).count(),
                std::chrono::duration<double, std::milli>(t2 - t1).count(), engine_->renderer().LastStats().pixelsDrawn);
    // Runs after the line is written, which keeps the hook's own cost out of both timings.
    if (afterFrame) afterFrame();
  }
}

void HeadlessDriver::Seconds(double seconds) {
  // Rounds up to whole frames: 0.51 s is 30.6 steps and runs 31. The small subtraction stops a
  // rounding error in the division from adding a frame to an exact multiple, such as 0.5 s for 30.
  Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-6)));
}

void HeadlessDriver::Tap(float x, float y) {
  Vec2 p = ToScreen(x, y);
  Input& in = engine_->input();
  in.Queue({PointerKind::Down, 0, p});
  Frames(1);
  in.Queue({PointerKind::Up, 0, p});
  Frames(1);
}

void HeadlessDriver::DoubleTap(float x, float y) {
  Tap(x, y);
  // The second press lands five steps after the first release, about 0.083 s, well inside
  // Input::kTapInterval.
  Frames(4);
  Tap(x, y);
}

void HeadlessDriver::Drag(float x1, float y1, float x2, float y2, double seconds) {
  Input& in = engine_->input();
  in.Queue({PointerKind::Down, 0, ToScreen(x1, y1)});
  Frames(1);
  // At least one move, so a zero duration still reaches the end point and the division below is
  // never by zero. Half a second gives 30 moves, 32 frames with the press and release.
  int steps = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    in.Queue({PointerKind::Move, 0, ToScreen(Lerp(x1, x2, t), Lerp(y1, y2, t))});
    Frames(1);
  }
  in.Queue({PointerKind::Up, 0, ToScreen(x2, y2)});
  Frames(1);
}

void HeadlessDriver::Pinch(float x, float y, float fromGap, float toGap, double seconds) {
  Input& in = engine_->input();
  in.Queue({PointerKind::Down, 0, ToScreen(x - fromGap / 2, y)});
  // Both presses share one frame, which Input allows because the one-change-a-frame limit is per
  // finger.
  in.Queue({PointerKind::Down, 1, ToScreen(x + fromGap / 2, y)});
  Frames(1);
  int steps = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
  for (int i = 1; i <= steps; ++i) {
    // The gap is split evenly about x: at x 300, going from 100 to 200 moves the fingers from 250
    // and 350 to 200 and 400.
    float gap = Lerp(fromGap, toGap, static_cast<float>(i) / steps);
    in.Queue({PointerKind::Move, 0, ToScreen(x - gap / 2, y)});
    in.Queue({PointerKind::Move, 1, ToScreen(x + gap / 2, y)});
    Frames(1);
  }
  in.Queue({PointerKind::Up, 0, ToScreen(x - toGap / 2, y)});
  in.Queue({PointerKind::Up, 1, ToScreen(x + toGap / 2, y)});
  Frames(1);
}

bool HeadlessDriver::Shot(const std::filesystem::path& file) {
  engine_->Render();
  return engine_->renderer().SavePng(file);
}

std::optional<Vec2> HeadlessDriver::PointOf(const std::string& path) {
  GameObject* o = engine_->Find(path);
  if (!o) return std::nullopt;
  if (auto* rt = o->GetComponent<RectTransform>()) {
    Vec2 c = rt->ScreenRect().Center();
    return ToScreen(c.x, c.y);
  }
  Vec3 s = engine_->mainCamera().WorldToScreenPoint(o->position());
  return ToScreen(s.x, s.y);
}

bool HeadlessDriver::TapObject(const std::string& path) {
  auto p = PointOf(path);
  if (!p) return false;
  Tap(p->x, p->y);
  return true;
}

std::optional<std::string> HeadlessDriver::TextOf(const std::string& path) {
  GameObject* o = engine_->Find(path);
  if (!o) return std::nullopt;
  // Any Text found wins over a TextMesh, which is looked for only when there is none.
  if (auto* t = o->GetComponentInChildren<Text>(true)) return t->text;
  if (auto* tm = o->GetComponentInChildren<TextMesh>(true)) return tm->text;
  return std::nullopt;
}

}  // namespace eng
