// The picture caches: scaling, tinting, looking up and letting go.
#include "engine/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::render {

PictureCache::~PictureCache() {
  tinted_.clear();
  for (auto& [k, t] : texts_) SDL_FreeSurface(t.s);
  for (auto& [k, t] : scaled_) SDL_FreeSurface(t.s);
  for (auto& [k, t] : parts_) SDL_FreeSurface(t.s);
}

SDL_Surface* PictureCache::Scaled(SDL_Surface* src, int sw, int sh) {
  if (!src || sw <= 0 || sh <= 0 || sw > 8192 || sh > 8192) return nullptr;
  if (src->w == sw && src->h == sh) return src;
  auto key = std::make_tuple(src, sw, sh);
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.usedAt = frame_;
    return it->second.s;
  }
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, kFormat);
  if (!dst) return nullptr;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) SDL_SoftStretch(src, nullptr, dst, nullptr);
  scaled_[key] = {dst, frame_};
  Made(dst);
  return dst;
}

SDL_Surface* PictureCache::ScaledPart(SDL_Surface* src, int sw, int sh, int& x, int& y, int w, int h) {
  Box vis = Intersect({x, y, x + sw, y + sh}, {0, 0, w, h});
  if (vis.Empty() || !src) return nullptr;
  double kx = static_cast<double>(src->w) / sw, ky = static_cast<double>(src->h) / sh;
  SDL_Rect part{static_cast<int>(std::floor((vis.x0 - x) * kx)), static_cast<int>(std::floor((vis.y0 - y) * ky)), 0, 0};
  part.w = std::min(src->w, static_cast<int>(std::ceil((vis.x1 - x) * kx)) + 1) - part.x;
  part.h = std::min(src->h, static_cast<int>(std::ceil((vis.y1 - y) * ky)) + 1) - part.y;
  int pw = static_cast<int>(std::lround(part.w / kx)), ph = static_cast<int>(std::lround(part.h / ky));
  x += static_cast<int>(std::lround(part.x / kx));
  y += static_cast<int>(std::lround(part.y / ky));
  if (part.w <= 0 || part.h <= 0 || pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) return nullptr;
  auto key = std::make_tuple(src, sw, sh, part.x, part.y, part.w, part.h);
  if (auto it = parts_.find(key); it != parts_.end()) {
    it->second.usedAt = frame_;
    return it->second.s;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, kFormat);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(src, &part, out, nullptr) != 0) SDL_SoftStretch(src, &part, out, nullptr);
  parts_[key] = {out, frame_};
  Made(out);
  return out;
}

std::shared_ptr<Picture> PictureCache::Tinted(SDL_Surface* src, Color c, bool flipX, bool flipY) {
  if (!src) return nullptr;
  uint32_t colour = (static_cast<uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
  auto k = std::make_tuple(src, colour, (flipX ? 1 : 0) | (flipY ? 2 : 0));
  if (auto it = tinted_.find(k); it != tinted_.end()) {
    it->second.usedAt = frame_;
    return it->second.p;
  }
  SDL_Surface* out = PremultiplyTinted(src, c, flipX, flipY);
  if (!out) return nullptr;
  auto p = MakePicture(out);
  tinted_[k] = {p, frame_};
  Made(out);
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
  Made(s);
}

void PictureCache::Forget(SDL_Surface* s) {
  std::vector<SDL_Surface*> gone{s};
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (std::get<0>(it->first) == s) {
      gone.push_back(it->second.s);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = parts_.begin(); it != parts_.end();) {
    if (std::get<0>(it->first) == s) {
      gone.push_back(it->second.s);
      it = parts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = tinted_.begin(); it != tinted_.end();) {
    if (std::find(gone.begin(), gone.end(), std::get<0>(it->first)) != gone.end())
      it = tinted_.erase(it);
    else
      ++it;
  }
  for (size_t i = 1; i < gone.size(); ++i) SDL_FreeSurface(gone[i]);
}

template <class Map> void PictureCache::Evict(Map& m, long long maxAge) {
  for (auto it = m.begin(); it != m.end();) {
    if (frame_ - it->second.usedAt > maxAge) {
      DropTinted(it->second.s);
      SDL_FreeSurface(it->second.s);
      it = m.erase(it);
    } else {
      ++it;
    }
  }
}

void PictureCache::DropTinted(SDL_Surface* base) {
  for (auto it = tinted_.begin(); it != tinted_.end();) {
    if (std::get<0>(it->first) == base)
      it = tinted_.erase(it);
    else
      ++it;
  }
}

void PictureCache::EvictAll(long long maxAge) {
  for (auto it = tinted_.begin(); it != tinted_.end();) {
    if (frame_ - it->second.usedAt > maxAge)
      it = tinted_.erase(it);
    else
      ++it;
  }
  Evict(texts_, maxAge);
  Evict(scaled_, maxAge);
  Evict(parts_, maxAge);
}

PictureCache::Sizes PictureCache::Bytes() const {
  auto bytes = [](const SDL_Surface* s) { return static_cast<size_t>(s->pitch) * s->h; };
  Sizes z;
  for (auto& [k, c] : texts_) z.texts += bytes(c.s);
  for (auto& [k, c] : scaled_) z.scaled += bytes(c.s);
  for (auto& [k, c] : parts_) z.parts += bytes(c.s);
  for (auto& [k, c] : tinted_) z.tinted += bytes(c.p->s);
  return z;
}

void PictureCache::KeepToBudget() {
  if (grown_ < kBudget / 4) return;
  grown_ = 0;
  size_t bytes = 0;
  auto add = [&](const SDL_Surface* s) { bytes += static_cast<size_t>(s->w) * s->h * 4; };
  for (auto& [k, c] : texts_) add(c.s);
  for (auto& [k, c] : scaled_) add(c.s);
  for (auto& [k, c] : parts_) add(c.s);
  for (auto& [k, c] : tinted_) add(c.p->s);
  if (bytes > kBudget) EvictAll(0);
}

}  // namespace eng::render
