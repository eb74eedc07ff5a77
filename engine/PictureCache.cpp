// The picture caches: scaling, tinting, looking up and letting go.
#include "engine/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace eng::render {

// Turns source surfaces into premultiplied pictures and keeps each under a key of the source's
// address plus whatever changes its pixels: size, part, colour, mirroring. A request looks in its
// map first and stamps a hit with the current frame; a miss scales or tints, stores the result and
// adds its bytes to grown_. Those stamps decide what EvictAll drops, and grown_ decides when
// KeepToBudget measures. Since keys hold bare addresses, Forget has to run when a source goes
// away, or a new surface at the same address would be given the old one's pictures.
PictureCache::~PictureCache() {
  sized_.clear();
  parts_.clear();
  tinted_.clear();
  // Texts are bare pointers, so they are freed by hand; the maps above release shared pictures,
  // which live on while someone else holds them.
  for (auto& [k, t] : texts_) FreeSurface(t.s);
}

// A scaled surface of our own made ready to blend: premultiplied where it is (untinted and not mirrored, the
// pixels come out as PremultiplyTinted would give them), else into a new surface, the scaled one then freed.
std::shared_ptr<Picture> PictureCache::Finish(SDL_Surface* scaled, Color c, bool flipX, bool flipY) {
  // White leaves the colours alone, so premultiplying in place is enough and saves a second
  // surface. For example 0x80ffffff becomes 0x80808080.
  if (c == Color::White() && !flipX && !flipY) {
    for (int y = 0; y < scaled->h; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scaled->pixels) + static_cast<std::ptrdiff_t>(y) * scaled->pitch);
      for (int x = 0; x < scaled->w;) {
        // Eight opaque pixels at a time stay as they are.
        if (x + 8 <= scaled->w &&
            (row[x] & row[x + 1] & row[x + 2] & row[x + 3] & row[x + 4] & row[x + 5] & row[x + 6] & row[x + 7]) >= 0xff000000u) {
          x += 8;
          continue;
        }
        uint32_t p = row[x], a = p >> 24;
        if (a != 255) row[x] = a == 0 ? 0 : Premul(a, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
        ++x;
      }
    }
    return MakePicture(scaled);
  }
  SDL_Surface* out = PremultiplyTinted(scaled, c, flipX, flipY);
  FreeSurface(scaled);
  return out ? MakePicture(out) : nullptr;
}

std::shared_ptr<Picture> PictureCache::Sized(SDL_Surface* src, int sw, int sh, Color c, bool flipX, bool flipY) {
  if (!src || sw <= 0 || sh <= 0 || sw > 8192 || sh > 8192) return nullptr;
  // At its own size the picture belongs to tinted_, so sized_ never holds an unscaled copy.
  if (src->w == sw && src->h == sh) return Tinted(src, c, flipX, flipY);
  auto key = std::make_tuple(src, sw, sh, Argb(c), (flipX ? 1 : 0) | (flipY ? 2 : 0));
  if (auto it = sized_.find(key); it != sized_.end()) {
    it->second.usedAt = frame_;
    return it->second.p;
  }
  SDL_Surface* dst = NewSurface(sw, sh);
  if (!dst) return nullptr;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  // A non-zero result means the linear stretch failed; the plain stretch then fills dst, whose
  // pixels start out undefined.
  if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) SDL_SoftStretch(src, nullptr, dst, nullptr);
  std::shared_ptr<Picture> p = Finish(dst, c, flipX, flipY);
  if (!p) return nullptr;
  sized_[key] = {p, frame_};
  grown_ += p->Bytes();
  ++made_;
  return p;
}

bool PictureCache::PartOf(const SDL_Surface* src, int sw, int sh, int& x, int& y, int w, int h, SDL_Rect& part, int& pw, int& ph) {
  Box vis = Intersect({x, y, x + sw, y + sh}, {0, 0, w, h});
  if (vis.Empty() || !src) return false;
  // Source pixels per stretched pixel. With a 1000 wide source stretched to 4000 at x = -1000 on
  // an 800 wide screen, kx is 0.25, part.x 250, part.w 451 - 250 = 201, pw 804, and x comes back
  // as 0.
  double kx = static_cast<double>(src->w) / sw, ky = static_cast<double>(src->h) / sh;
  part = {static_cast<int>(std::floor((vis.x0 - x) * kx)), static_cast<int>(std::floor((vis.y0 - y) * ky)), 0, 0};
  // Rounded outwards with one source pixel more, so the right and bottom edges stay covered; the
  // min keeps the rectangle inside the source.
  part.w = std::min(src->w, static_cast<int>(std::ceil((vis.x1 - x) * kx)) + 1) - part.x;
  part.h = std::min(src->h, static_cast<int>(std::ceil((vis.y1 - y) * ky)) + 1) - part.y;
  pw = static_cast<int>(std::lround(part.w / kx)), ph = static_cast<int>(std::lround(part.h / ky));
  // Moved by the rounded-down source start rather than by the visible edge, so the part lines up
  // with where the whole stretched picture would lie.
  x += static_cast<int>(std::lround(part.x / kx));
  y += static_cast<int>(std::lround(part.y / ky));
  return !(part.w <= 0 || part.h <= 0 || pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192);
}

std::optional<uint32_t> PictureCache::Uniform(SDL_Surface* src) {
  if (!src || src->w <= 0 || src->h <= 0) return std::nullopt;
  if (auto it = uniform_.find(src); it != uniform_.end()) return it->second;
  const uint32_t first = *static_cast<const uint32_t*>(src->pixels);
  std::optional<uint32_t> out = first;
  for (int y = 0; y < src->h && out; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch);
    for (int x = 0; x < src->w; ++x)
      if (row[x] != first) {
        out.reset();
        break;
      }
  }
  // A mixed picture is remembered too, as an empty optional, so it isn't scanned again. The answer
  // stands until Forget, even if the pixels change.
  uniform_[src] = out;
  return out;
}

std::shared_ptr<Picture> PictureCache::SizedPart(SDL_Surface* src, int sw, int sh, int& x, int& y, int w, int h, Color c) {
  SDL_Rect part;
  int pw = 0, ph = 0;
  if (!PartOf(src, sw, sh, x, y, w, h, part, pw, ph)) return nullptr;
  // The screen position is left out: PartOf has already updated x and y, so a hit is placed
  // correctly, and a move that shows the same source rectangle reuses the picture.
  auto key = std::make_tuple(src, sw, sh, part.x, part.y, part.w, part.h, Argb(c));
  if (auto it = parts_.find(key); it != parts_.end()) {
    it->second.usedAt = frame_;
    return it->second.p;
  }
  SDL_Surface* out = NewSurface(pw, ph);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(src, &part, out, nullptr) != 0) SDL_SoftStretch(src, &part, out, nullptr);
  std::shared_ptr<Picture> p = Finish(out, c, false, false);
  if (!p) return nullptr;
  parts_[key] = {p, frame_};
  grown_ += p->Bytes();
  ++made_;
  return p;
}

std::shared_ptr<Picture> PictureCache::Tinted(SDL_Surface* src, Color c, bool flipX, bool flipY) {
  if (!src) return nullptr;
  auto k = std::make_tuple(src, Argb(c), (flipX ? 1 : 0) | (flipY ? 2 : 0));
  if (auto it = tinted_.find(k); it != tinted_.end()) {
    it->second.usedAt = frame_;
    return it->second.p;
  }
  SDL_Surface* out = PremultiplyTinted(src, c, flipX, flipY);
  if (!out) return nullptr;
  auto p = MakePicture(out);
  tinted_[k] = {p, frame_};
  grown_ += p->Bytes();
  ++made_;
  return p;
}

SDL_Surface* PictureCache::FindText(const TextKey& key) {
  auto it = texts_.find(key);
  if (it == texts_.end()) return nullptr;
  it->second.usedAt = frame_;
  return it->second.s;
}

void PictureCache::AddText(const TextKey& key, SDL_Surface* s) {
  texts_[key] = {s, frame_};
  grown_ += static_cast<size_t>(s->pitch) * s->h;
  ++made_;
}

void PictureCache::Forget(SDL_Surface* s) {
  uniform_.erase(s);
  std::erase_if(sized_, [s](const auto& e) { return std::get<0>(e.first) == s; });
  std::erase_if(parts_, [s](const auto& e) { return std::get<0>(e.first) == s; });
  DropTinted(s);
}

void PictureCache::DropTinted(SDL_Surface* base) {
  std::erase_if(tinted_, [base](const auto& e) { return std::get<0>(e.first) == base; });
}

void PictureCache::EvictAll(long long maxAge) {
  // A picture held elsewhere than here stays, and keeps the text it was tinted from.
  // The screen-sized picture used last among the scaled ones nobody holds: the background of the scene before.
  // One at its own size is a copy, quick to make again.
  const CachedPicture* background = nullptr;
  // Only the cache's own reference counts as nobody holding it. Until SetScreenBytes is called,
  // screenBytes_ is SIZE_MAX and no picture qualifies.
  auto consider = [&](const CachedPicture& c) {
    if (c.p.use_count() == 1 && c.p->Bytes() >= screenBytes_ && (!background || c.usedAt > background->usedAt)) background = &c;
  };
  if (maxAge > 0) {
    for (const auto& [k, c] : sized_) consider(c);
  }
  auto gone = [&](const CachedPicture& c) {
    // Comparing addresses works because map entries don't move when others are erased. With maxAge
    // 600, the background waits 3600 frames and the rest 600.
    const long long age = &c == background ? std::max(maxAge, kScreenSizedAge) : maxAge;
    // Strictly older, so with maxAge 0 whatever was used in this frame has age 0 and stays.
    return frame_ - c.usedAt > age && c.p.use_count() == 1;
  };
  std::erase_if(sized_, [&](const auto& e) { return gone(e.second); });
  std::erase_if(parts_, [&](const auto& e) { return gone(e.second); });
  std::erase_if(tinted_, [&](const auto& e) { return gone(e.second); });
  // Gathered after tinted_ is thinned, so a text whose last tint has just gone can go in the same
  // call. A text that still has a tint must stay, as its address is part of that tint's key.
  std::unordered_set<const SDL_Surface*> tintedFrom;
  for (const auto& [k, c] : tinted_) tintedFrom.insert(std::get<0>(k));
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.usedAt > maxAge && !tintedFrom.count(it->second.s)) {
      FreeSurface(it->second.s);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

PictureCache::Sizes PictureCache::Bytes() const {
  Sizes z;
  for (auto& [k, c] : texts_) z.texts += static_cast<size_t>(c.s->pitch) * c.s->h;
  for (auto& [k, c] : sized_) z.sized += c.p->Bytes();
  for (auto& [k, c] : parts_) z.parts += c.p->Bytes();
  for (auto& [k, c] : tinted_) z.tinted += c.p->Bytes();
  return z;
}

void PictureCache::KeepToBudget() {
  // Bytes walks every entry, so it runs only after 48 MiB of new pixels, a quarter of the budget;
  // the total can pass the budget for a while in between.
  if (grown_ < kBudget / 4) return;
  grown_ = 0;
  Sizes z = Bytes();
  if (z.texts + z.sized + z.parts + z.tinted > kBudget) EvictAll(0);
}

}  // namespace eng::render
