// The headless driver: runs the engine without a display in fixed 1/60 s steps, feeds it scripted input and
// writes screenshots. Points are screenshot pixels, origin top left. The test harness and the script runner use it.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace eng {

class FrameStats;

class HeadlessDriver {
public:
  static constexpr double kStep = 1.0 / 60.0;

  explicit HeadlessDriver(EngineConfig config);
  ~HeadlessDriver();

  Engine& engine() { return *engine_; }

  // Called after every frame step: a test that draws each frame, as the window does, hooks in here.
  std::function<void()> afterFrame;
  // With frame stats, every frame is drawn as the window draws it, and each writes its line.
  void RecordFrames(std::unique_ptr<FrameStats> stats);

  void Frames(int n);
  void Seconds(double seconds);  // whole frames: the first frame at or past the time
  void Tap(float x, float y);
  void DoubleTap(float x, float y);
  void Drag(float x1, float y1, float x2, float y2, double seconds);
  void Pinch(float x, float y, float fromGap, float toGap, double seconds);
  bool Shot(const std::filesystem::path& file);

  // The centre of an object in screenshot pixels: its rectangle for interface elements, else its position.
  std::optional<Vec2> PointOf(const std::string& path);
  bool TapObject(const std::string& path);
  // The text an object shows (an interface text or a text mesh, on it or its first child that has one).
  std::optional<std::string> TextOf(const std::string& path);

private:
  Vec2 ToScreen(float x, float y) const;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrameStats> stats_;
};

}  // namespace eng
