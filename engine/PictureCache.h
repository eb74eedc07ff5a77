// The picture caches: every size, colour and mirroring a sprite is drawn in is scaled (with linear filtering),
// tinted and premultiplied once, the part of a picture that shows when it is zoomed past the screen is made
// alone, and every text is rendered once and tinted once per colour. What is not used for a while goes,
// and past a budget of cached pixels everything the frame did not use goes at once. A frame's items share the
// pictures, so one that leaves the cache lives on while the scene still shows it.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Math.h"
#include "engine/Picture.h"

namespace eng::render {

class PictureCache {
public:
  ~PictureCache();

  // Counts frames: what was used when decides what goes.
  void Tick() { ++frame_; }
  long long frame() const { return frame_; }

  // src stretched to sw x sh (with linear filtering), tinted, mirrored when asked, premultiplied and ready to
  // blend; null when the size is out of range. Only the finished picture is kept.
  std::shared_ptr<Picture> Sized(SDL_Surface* src, int sw, int sh, Color c, bool flipX, bool flipY);
  // The part of src that shows on a w x h screen when src is stretched to sw x sh at (x, y), tinted: a zoomed
  // background can be many times the screen, and only what shows is scaled. Its top left on the screen comes
  // back in (x, y).
  std::shared_ptr<Picture> SizedPart(SDL_Surface* src, int sw, int sh, int& x, int& y, int w, int h, Color c);
  // Where the part that SizedPart makes lies: the rectangle of src it scales, the part's size, and its top left
  // on the screen in (x, y); false when nothing of it shows.
  static bool PartOf(const SDL_Surface* src, int sw, int sh, int& x, int& y, int w, int h, SDL_Rect& part, int& pw, int& ph);
  // The one pixel every pixel of src is, when they are all the same (a flat sprite): such a sprite is the same
  // colour at any size, and is drawn as a fill. Worked out once per picture.
  std::optional<uint32_t> Uniform(SDL_Surface* src);
  // src at its own size, tinted, mirrored when asked, premultiplied and ready to blend (texts, and sprites drawn
  // at another size while zooming).
  std::shared_ptr<Picture> Tinted(SDL_Surface* src, Color c, bool flipX = false, bool flipY = false);

  // Rendered texts by their text, pixel height, weight, wrap width and alignment.
  using TextKey = std::tuple<std::string, int, bool, int, int>;
  SDL_Surface* FindText(const TextKey& key);
  void AddText(const TextKey& key, SDL_Surface* s);

  // Pictures made from a picture that goes away go with it.
  void Forget(SDL_Surface* s);
  // Pictures not used for maxAge frames go, unless someone still holds them: the frame being shown, or a
  // panel's pictures made ahead. Of the scaled pictures as large as the screen that nobody holds, the one used
  // last (the background of the scene a player came from, and likely goes back to) waits kScreenSizedAge frames
  // at least, unless maxAge is 0.
  void EvictAll(long long maxAge);
  void SetScreenBytes(size_t bytes) { screenBytes_ = bytes; }
  static constexpr long long kScreenSizedAge = 3600;
  // A zoom that settles at many sizes in turn makes a new size of every picture each time, each as large as the
  // screen or more: past a budget of cached pixels, all that nobody holds goes at once.
  void KeepToBudget();

  // Pictures made (scaled, tinted or rendered) since the cache was made.
  long long made() const { return made_; }

  // Bytes of pixels each cache holds.
  struct Sizes {
    size_t texts = 0, sized = 0, parts = 0, tinted = 0;
  };
  Sizes Bytes() const;

  static constexpr size_t kBudget = 192u << 20;

private:
  struct Cached {
    SDL_Surface* s = nullptr;
    long long usedAt = 0;
  };
  struct CachedPicture {
    std::shared_ptr<Picture> p;
    long long usedAt = 0;
  };
  static uint32_t Argb(Color c) { return (static_cast<uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b; }
  std::shared_ptr<Picture> Finish(SDL_Surface* scaled, Color c, bool flipX, bool flipY);
  void DropTinted(SDL_Surface* base);

  long long frame_ = 0;
  std::map<TextKey, Cached> texts_;
  // (source, width, height, colour, mirroring)
  std::map<std::tuple<SDL_Surface*, int, int, uint32_t, int>, CachedPicture> sized_;
  // (source, width, height, part x, y, w, h, colour)
  std::map<std::tuple<SDL_Surface*, int, int, int, int, int, int, uint32_t>, CachedPicture> parts_;
  // (source, colour, mirroring)
  std::map<std::tuple<SDL_Surface*, uint32_t, int>, CachedPicture> tinted_;
  std::map<const SDL_Surface*, std::optional<uint32_t>> uniform_;
  size_t grown_ = 0;  // bytes of pictures made since the cache was last measured
  size_t screenBytes_ = SIZE_MAX;
  long long made_ = 0;
};

}  // namespace eng::render
