// The picture caches: every size a sprite is drawn at is scaled once (with linear filtering), the part of a
// picture that shows when it is zoomed past the screen is scaled alone, every colour and mirroring a picture is
// drawn in is tinted and premultiplied once, and every text is rendered once. What is not used for a while goes,
// and past a budget of cached pixels everything the frame did not use goes at once. A frame's items share the
// pictures, so one that leaves the cache lives on while the scene still shows it.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <map>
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

  // src stretched to sw x sh; src itself at its own size, null when the size is out of range.
  SDL_Surface* Scaled(SDL_Surface* src, int sw, int sh);
  // The part of src that shows on a w x h screen when src is stretched to sw x sh at (x, y): a zoomed background
  // can be many times the screen, and only what shows is scaled. Its top left on the screen comes back in (x, y).
  SDL_Surface* ScaledPart(SDL_Surface* src, int sw, int sh, int& x, int& y, int w, int h);
  // src tinted, mirrored when asked, premultiplied and ready to blend.
  std::shared_ptr<Picture> Tinted(SDL_Surface* src, Color c, bool flipX = false, bool flipY = false);

  // Rendered texts by their text, pixel height, weight, wrap width and alignment.
  using TextKey = std::tuple<std::string, int, bool, int, int>;
  SDL_Surface* FindText(const TextKey& key);
  void AddText(const TextKey& key, SDL_Surface* s);

  // Pictures drawn from a picture that goes away go with it.
  void Forget(SDL_Surface* s);
  // Pictures not used for maxAge frames go (the frame's items keep theirs alive).
  void EvictAll(long long maxAge);
  // A pinch makes a new size of every picture each frame, each as large as the screen or more: past a budget of
  // cached pixels, all that this frame did not use goes at once.
  void KeepToBudget();

  // Bytes of pixels each cache holds.
  struct Sizes {
    size_t texts = 0, scaled = 0, parts = 0, tinted = 0;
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
  template <class Map> void Evict(Map& m, long long maxAge);
  void DropTinted(SDL_Surface* base);
  void Made(const SDL_Surface* s) { grown_ += static_cast<size_t>(s->w) * s->h * 4; }

  long long frame_ = 0;
  std::map<TextKey, Cached> texts_;
  std::map<std::tuple<SDL_Surface*, int, int>, Cached> scaled_;
  std::map<std::tuple<SDL_Surface*, int, int, int, int, int, int>, Cached> parts_;
  std::map<std::tuple<SDL_Surface*, uint32_t, int>, CachedPicture> tinted_;
  size_t grown_ = 0;  // bytes of pictures made since the cache was last measured
};

}  // namespace eng::render
