// What each frame cost, one CSV line a frame: both drivers write it when asked (--frame-stats FILE), so real
// play can be measured in the window and in headless runs alike. Also the process's resident size, which the
// lines carry and the benchmarks read.
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class FrameStats {
public:
  static constexpr const char* kHeader = "frame,t,drawn,step_ms,render_ms,pixels,rss_kb";

  // A file under the header; no value, with error set to one line naming the file and the cause, when it cannot
  // be written.
  static std::unique_ptr<FrameStats> Open(const std::filesystem::path& file, std::string& error);
  ~FrameStats();

  // One frame: its number, the game time after it in seconds, whether anything was drawn, the time of the
  // every-frame calls and of the draw, and the pixels the draw wrote.
  void Add(long long frame, double t, bool drawn, double stepMs, double renderMs, long long pixels);

  // The resident size of this process in KB (0 where the system does not say).
  static long ResidentKb();

private:
  explicit FrameStats(std::FILE* f) : f_(f) {}
  std::FILE* f_;
};

}  // namespace eng
