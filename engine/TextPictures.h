// Text: the fonts by pixel height and weight (the bold face beside the regular one when there is one), a line
// or a wrapped block of text rendered white with alpha (the colour is a tint, like a sprite's), its size, and
// the shrinking of a best-fit text until it fits its width. Rendered texts are kept in the picture cache.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/PictureCache.h"

namespace eng::render {

class TextPictures {
public:
  TextPictures(std::string fontPath, PictureCache& cache) : fontPath_(std::move(fontPath)), cache_(cache) {}
  ~TextPictures();

  // The font at a pixel height (clamped to 4 .. 400); null, with one error line for the first failure, when it
  // cannot be opened.
  TTF_Font* Font(int px, bool bold);
  // White text with alpha; wrapWidth 0 draws one line. align: 0 left, 1 centre, 2 right.
  SDL_Surface* Picture(const std::string& text, int px, bool bold, int wrapWidth, int align);
  // Size in pixels of a line of text.
  Vec2 Measure(const std::string& text, int px, bool bold);
  // The pixel height at which one line of text fits width, shrinking from px (not below 10).
  int FitWidth(const std::string& text, int px, bool bold, float width);

private:
  std::string fontPath_;
  PictureCache& cache_;
  bool fontOk_ = true;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace eng::render
