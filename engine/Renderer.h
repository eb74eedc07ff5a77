// Draws the running scene: world sprites, lines and text meshes by sorting order through the main camera,
// then canvases. The same code draws for the window and for headless runs (SDL's software renderer).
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

class Renderer {
public:
  // A software renderer on an offscreen surface: no display, no video driver.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, const std::string& fontPath);
  // A renderer of a driver's own (an SDL_Renderer*); the scene is drawn into a target texture of the virtual size.
  static std::unique_ptr<Renderer> CreateOnSdlRenderer(void* sdlRenderer, int width, int height, const std::string& fontPath);
  ~Renderer();

  void Draw(Engine& engine);
  // The virtual screen's pixels, RGBA bytes, rows from the top.
  std::vector<uint8_t> ReadPixels();
  bool SavePng(const std::filesystem::path& file);
  int width() const;
  int height() const;
  bool HasFont() const;
  // The drawn target, for the window driver to present (an SDL_Texture*, or none when offscreen).
  void* TargetTexture() const;
  // Hands a web address to the system (the window driver only).
  static void OpenUrl(const std::string& url);

  // Texture for a sprite loaded from a PNG (width and height filled in); false with an error line when unreadable.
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
