// Frame lines and the resident size.
#include "engine/FrameStats.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

// Opens a CSV file and puts the header in it at once, after which Add appends one line per call
// until the destructor closes the handle. Open builds the object only once fopen has succeeded, so
// the other methods use f_ without a null check.
std::unique_ptr<FrameStats> FrameStats::Open(const std::filesystem::path& file, std::string& error) {
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) {
    error = "cannot write frame stats to " + file.string() + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::fprintf(f, "%s\n", kHeader);
  return std::unique_ptr<FrameStats>(new FrameStats(f));
}

FrameStats::~FrameStats() { std::fclose(f_); }

void FrameStats::Add(long long frame, double t, bool drawn, double stepMs, double renderMs, long long pixels) {
  std::fprintf(f_, "%lld,%.5f,%d,%.3f,%.3f,%lld,%ld\n", frame, t, drawn ? 1 : 0, stepMs, renderMs, pixels, ResidentKb());
}

long FrameStats::ResidentKb() {
  // The second field of statm: resident pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  int got = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  if (got != 2) return 0;
  // Pages become KB: with 4096-byte pages the factor is 4, so 2500 resident pages give 10000.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace eng
