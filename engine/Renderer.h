// Draws the running scene into an offscreen picture of the virtual screen: world sprites, lines and text meshes
// by sorting order through the main camera, then canvases. Each draw redraws only what changed since the last
// one. The window driver shows that picture scaled, so the window and headless runs show the same pixels.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

class Engine;
struct Sprite;

// A rectangle of the picture in pixels, origin top left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

class Renderer {
public:
  // No display and no video driver needed.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, const std::string& fontPath);
  ~Renderer();

  // Brings the picture up to date with the scene and returns the rectangles whose pixels were redrawn: none when
  // nothing that is drawn changed (a transform, sprite, colour, text, line, active flag, camera, canvas, order).
  // Every drawable's render state is compared with the one it had at the last draw, so writes straight into
  // component fields are seen like any other.
  const std::vector<PixelRect>& Draw(Engine& engine);
  // The next draw repaints the whole picture (benchmarks of a full frame, and the tests that compare with one).
  void Invalidate();
  // What the last draw did: the pixels it redrew and the drawables it looked at.
  // picturesMade counts the pictures the draw scaled, tinted or rendered (none when all were made before);
  // madeAhead those made for hidden panels on a frame that drew nothing.
  struct Stats {
    long long pixelsDrawn = 0;
    int drawables = 0;
    bool full = false;
    int picturesMade = 0;
    int madeAhead = 0;
  };
  const Stats& LastStats() const;
  // Bytes of pixels the renderer holds: the picture itself and each of its caches (rendered texts, sprites made
  // at a size, parts of pictures zoomed past the screen, texts and sprites tinted at their own size).
  struct Memory {
    size_t screen = 0, texts = 0, sized = 0, parts = 0, tinted = 0;
    size_t Total() const { return screen + texts + sized + parts + tinted; }
  };
  Memory HeldMemory() const;

  // The virtual screen's pixels, RGBA bytes, rows from the top.
  std::vector<uint8_t> ReadPixels();
  // The picture as drawn: 32-bit ARGB words, rows from the top, pitch in bytes.
  const void* Pixels() const;
  int Pitch() const;
  bool SavePng(const std::filesystem::path& file);
  int width() const;
  int height() const;
  bool HasFont() const;
  // Hands a web address to the system (the window driver only).
  static void OpenUrl(const std::string& url);

  // Pixels for a sprite loaded from a PNG (width and height filled in); false with an error line when unreadable.
  bool LoadSprite(Sprite& sprite, const std::filesystem::path& file);
  void MakeSolid(Sprite& sprite, Color c);
  void FreeSprite(Sprite& sprite);
  // Size in pixels of a line of text at a pixel height.
  Vec2 MeasureText(const std::string& text, int pixelHeight, bool bold);

  struct Impl;
private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
