// The running scene drawn whole by SDL2's own software renderer instead of ours: sprites and texts as textures
// with colour and alpha modulation, lines as coloured triangles with fanned round ends. Only the frame
// benchmarks use it, to set a peer beside our renderer on the same scene in the same run.
#pragma once
#include <memory>
#include <string>

namespace eng {

class Engine;

class SdlPeerRenderer {
public:
  SdlPeerRenderer(int width, int height, const std::string& fontPath);
  ~SdlPeerRenderer();
  // One full frame of the engine's scene; false when SDL could not make its renderer.
  bool Draw(Engine& engine);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
