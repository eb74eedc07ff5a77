// A picture ready to blend: premultiplied 32-bit pixels with, for each row, where its transparent, partly
// covered, opaque and one-colour runs lie, so the band compositor copies, fills or blends each run as it needs.
// Also the steps that make one: tinting and premultiplying a sprite's pixels, and converting a loaded surface.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/PictureRuns.h"
#include "engine/PixelMemory.h"
#include "engine/PixelBox.h"

namespace eng::render {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

struct Picture {
  SDL_Surface* s = nullptr;
  int w = 0, h = 0;
  std::vector<RowRuns> rows;
  Box visible;  // the pixels that are not fully transparent, bounded
  Box inner;    // a large rectangle of fully opaque pixels (may be empty)
  ~Picture() {
    if (s) FreeSurface(s);
  }
  const uint32_t* Row(int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
  }
  size_t Bytes() const { return s ? static_cast<size_t>(s->pitch) * s->h + rows.size() * sizeof(RowRuns) : 0; }
};

// Takes a premultiplied surface (and owns it from then on) and works out its runs.
std::shared_ptr<Picture> MakePicture(SDL_Surface* s);

// A picture tinted by a colour and premultiplied by its alpha, mirrored when asked.
SDL_Surface* PremultiplyTinted(const SDL_Surface* src, Color tint, bool flipX, bool flipY);

// The surface in our pixel format (the one given, or a converted copy that replaces it); null stays null.
SDL_Surface* ToArgb(SDL_Surface* s);

}  // namespace eng::render
