// Drawing into an offscreen 32-bit picture. Pictures (sprites, their scaled copies, texts) are kept as pixels and
// blended by our own loops, several times faster than SDL's generic software blitter and triangle filler; SDL
// only scales pictures, renders fonts and reads and writes files here.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <numbers>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"

namespace eng {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// dst = src + dst x (255 - a) / 255, for a premultiplied ARGB source of alpha a; two channels per multiply.
inline uint32_t Over(uint32_t dst, uint32_t premulSrc, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (dst & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return (rb | ag) + premulSrc;
}

inline uint32_t Premul(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (Mul255(r, a) << 16) | (Mul255(g, a) << 8) | Mul255(b, a);
}

// Blends n premultiplied source pixels over the target, four at a time where SSE2 is there; the same arithmetic
// as Over, so both paths give the same pixels.
void OverSpan(uint32_t* d, const uint32_t* s, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  for (; x + 4 <= n; x += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i alpha = _mm_srli_epi32(sv, 24);
    int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
    if (opaque == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    auto half = [&](__m128i s16, __m128i d16) {
      __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, a16)), c128);
      t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      return _mm_add_epi16(t, s16);
    };
    __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) {
    uint32_t p = s[x], a = p >> 24;
    if (a == 255)
      d[x] = p;
    else if (a != 0)
      d[x] = Over(d[x], p, a);
  }
}

// n premultiplied source pixels that all have the alpha a: no per-pixel alpha to pick out.
void OverSpanAlpha(uint32_t* d, const uint32_t* s, int n, uint32_t a) {
  if (a == 255) {
    std::copy(s, s + n, d);
    return;
  }
  if (a == 0) return;
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, ia), c128);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(t, s16);
  };
  for (; x + 4 <= n; x += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) d[x] = Over(d[x], s[x], a);
}

// One premultiplied colour over n target pixels.
void OverConst(uint32_t* d, int n, uint32_t premul) {
  uint32_t a = premul >> 24;
  if (a == 255) {
    std::fill(d, d + n, premul);
    return;
  }
  uint32_t buf[64];
  std::fill(buf, buf + 64, premul);
  for (int x = 0; x < n; x += 64) OverSpanAlpha(d + x, buf, std::min(64, n - x), a);
}

// A picture tinted by a colour, premultiplied by its alpha: what BlitPremul blends.
void PremultiplyTinted(SDL_Surface* out, const SDL_Surface* src, Color tint) {
  for (int y = 0; y < src->h; ++y) {
    const uint32_t* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    uint32_t* op = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < src->w; ++x) {
      uint32_t p = sp[x];
      uint32_t a = Mul255(p >> 24, tint.a);
      op[x] = a == 0 ? 0 : Premul(a, Mul255((p >> 16) & 0xff, tint.r), Mul255((p >> 8) & 0xff, tint.g), Mul255(p & 0xff, tint.b));
    }
  }
}

// Source-over blend of a premultiplied picture's rectangle s at (dx, dy) of the target, clipped to it.
void BlitPremul(SDL_Surface* dst, const SDL_Surface* src, SDL_Rect s, int dx, int dy) {
  if (dx < 0) { s.x -= dx; s.w += dx; dx = 0; }
  if (dy < 0) { s.y -= dy; s.h += dy; dy = 0; }
  s.w = std::min(s.w, dst->w - dx);
  s.h = std::min(s.h, dst->h - dy);
  s.w = std::min(s.w, src->w - s.x);
  s.h = std::min(s.h, src->h - s.y);
  if (s.w <= 0 || s.h <= 0) return;
  for (int y = 0; y < s.h; ++y) {
    const uint32_t* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (s.y + y) * src->pitch) + s.x;
    uint32_t* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + (dy + y) * dst->pitch) + dx;
    OverSpan(dp, sp, s.w);
  }
}

void FillBlend(SDL_Surface* dst, SDL_Rect rc, Color c) {
  SDL_Rect bounds{0, 0, dst->w, dst->h};
  if (!SDL_IntersectRect(&rc, &bounds, &rc) || c.a == 0) return;
  uint32_t src = Premul(c.a, c.r, c.g, c.b);
  for (int y = rc.y; y < rc.y + rc.h; ++y)
    OverConst(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + rc.x, rc.w, src);
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == kFormat) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kFormat, 0);
  SDL_FreeSurface(s);
  return c;
}

}  // namespace

struct Renderer::Impl {
  SDL_Surface* surface = nullptr;  // the picture
  int w = 0, h = 0;
  std::string fontPath;
  bool fontOk = true;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  struct Cached {
    SDL_Surface* s = nullptr;
    long long usedAt = 0;
  };
  std::map<std::tuple<std::string, int, bool, int, int>, Cached> texts;
  // Each size a sprite is drawn at is scaled once, with linear filtering.
  std::map<std::tuple<SDL_Surface*, int, int>, Cached> scaled;
  // And each colour it is drawn in is tinted once, premultiplied, ready to blend.
  std::map<std::pair<SDL_Surface*, uint32_t>, Cached> tinted;
  long long frame = 0;

  ~Impl() {
    for (auto& [k, t] : texts) SDL_FreeSurface(t.s);
    for (auto& [k, t] : scaled) SDL_FreeSurface(t.s);
    for (auto& [k, t] : tinted) SDL_FreeSurface(t.s);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (surface) SDL_FreeSurface(surface);
  }

  TTF_Font* Font(int px, bool bold) {
    px = std::clamp(px, 4, 400);
    auto key = std::make_pair(px, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::string path = fontPath;
    if (bold) {
      auto dot = path.rfind(".ttf");
      if (dot != std::string::npos) {
        std::string b = path.substr(0, dot) + "-Bold.ttf";
        if (SDL_RWops* probe = SDL_RWFromFile(b.c_str(), "rb")) {
          SDL_RWclose(probe);
          path = b;
        }
      }
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f && fontOk) {
      Log::Error("font: cannot open " + path + ": " + TTF_GetError());
      fontOk = false;
    }
    if (f) fonts[key] = f;
    return f;
  }

  // White text with alpha; wrapWidth 0 draws one line. align: 0 left, 1 centre, 2 right.
  SDL_Surface* TextPicture(const std::string& text, int px, bool bold, int wrapWidth, int align) {
    if (text.empty()) return nullptr;
    auto key = std::make_tuple(text, px, bold, wrapWidth, align);
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.usedAt = frame;
      return it->second.s;
    }
    TTF_Font* f = Font(px, bold);
    if (!f) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s;
    if (wrapWidth > 0) {
      TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
      s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
      s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    s = ToArgb(s);
    if (!s) return nullptr;
    texts[key] = {s, frame};
    return s;
  }

  SDL_Surface* Scaled(SDL_Surface* src, int sw, int sh) {
    if (!src || sw <= 0 || sh <= 0 || sw > 8192 || sh > 8192) return nullptr;
    if (src->w == sw && src->h == sh) return src;
    auto key = std::make_tuple(src, sw, sh);
    if (auto it = scaled.find(key); it != scaled.end()) {
      it->second.usedAt = frame;
      return it->second.s;
    }
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, kFormat);
    if (!dst) return nullptr;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) SDL_SoftStretch(src, nullptr, dst, nullptr);
    scaled[key] = {dst, frame};
    return dst;
  }

  SDL_Surface* Tinted(SDL_Surface* src, Color c) {
    uint32_t key = (static_cast<uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
    auto k = std::make_pair(src, key);
    if (auto it = tinted.find(k); it != tinted.end()) {
      it->second.usedAt = frame;
      return it->second.s;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, kFormat);
    if (!out) return nullptr;
    PremultiplyTinted(out, src, c);
    tinted[k] = {out, frame};
    return out;
  }

  // Pictures drawn from a picture that goes away go with it.
  void Forget(SDL_Surface* s) {
    std::vector<SDL_Surface*> gone{s};
    for (auto it = scaled.begin(); it != scaled.end();) {
      if (std::get<0>(it->first) == s) {
        gone.push_back(it->second.s);
        it = scaled.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = tinted.begin(); it != tinted.end();) {
      if (std::find(gone.begin(), gone.end(), it->first.first) != gone.end()) {
        SDL_FreeSurface(it->second.s);
        it = tinted.erase(it);
      } else {
        ++it;
      }
    }
    for (size_t i = 1; i < gone.size(); ++i) SDL_FreeSurface(gone[i]);
  }

  template <class Map> void Evict(Map& m) {
    for (auto it = m.begin(); it != m.end();) {
      if (frame - it->second.usedAt > 120) {
        DropTinted(it->second.s);
        SDL_FreeSurface(it->second.s);
        it = m.erase(it);
      } else {
        ++it;
      }
    }
  }

  void DropTinted(SDL_Surface* base) {
    for (auto it = tinted.begin(); it != tinted.end();) {
      if (it->first.first == base) {
        SDL_FreeSurface(it->second.s);
        it = tinted.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A picture stretched over a rectangle (pixels, origin top left).
  void DrawPicture(SDL_Surface* src, SDL_FRect dst, Color tint) {
    int x = static_cast<int>(std::lround(dst.x)), y = static_cast<int>(std::lround(dst.y));
    int sw = static_cast<int>(std::lround(dst.w)), sh = static_cast<int>(std::lround(dst.h));
    SDL_Surface* p = Scaled(src, sw, sh);
    if (!p || !(p = Tinted(p, tint))) return;
    BlitPremul(surface, p, {0, 0, p->w, p->h}, x, y);
  }

  void DrawTextIn(SDL_Surface* t, SDL_FRect box, TextAnchor a, Color c) {
    if (!t) return;
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - t->w) / 2 : box.x + box.w - t->w;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - t->h) / 2 : box.y + box.h - t->h;
    if (!(t = Tinted(t, c))) return;
    BlitPremul(surface, t, {0, 0, t->w, t->h}, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }

  // --- World ---

  SDL_FPoint ToScreen(const Camera& cam, Vec3 world) const {
    Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(h) - s.y};
  }

  void DrawSprite(const Camera& cam, SpriteRenderer* sr) {
    Sprite* sp = sr->sprite;
    if (!sp || !sp->texture || sr->color.a == 0) return;
    Rect wb = sr->WorldBounds();
    float ppu = cam.PixelsPerUnit();
    SDL_FPoint c = ToScreen(cam, {wb.x + wb.w / 2, wb.y + wb.h / 2});
    SDL_FRect dst{c.x - wb.w * ppu / 2, c.y - wb.h * ppu / 2, wb.w * ppu, wb.h * ppu};
    auto* src = static_cast<SDL_Surface*>(sp->texture);
    if (sr->flipX || sr->flipY) {
      int sw = static_cast<int>(std::lround(dst.w)), sh = static_cast<int>(std::lround(dst.h));
      SDL_Surface* p = Scaled(src, sw, sh);
      if (!p) return;
      // Flipped draws are rare: a flipped copy per draw.
      SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, p->w, p->h, 32, kFormat);
      if (!f) return;
      for (int y = 0; y < p->h; ++y) {
        for (int x = 0; x < p->w; ++x) {
          int sx = sr->flipX ? p->w - 1 - x : x, sy = sr->flipY ? p->h - 1 - y : y;
          static_cast<uint32_t*>(f->pixels)[y * f->pitch / 4 + x] = static_cast<uint32_t*>(p->pixels)[sy * p->pitch / 4 + sx];
        }
      }
        SDL_Surface* ft = SDL_CreateRGBSurfaceWithFormat(0, f->w, f->h, 32, kFormat);
      if (ft) {
        PremultiplyTinted(ft, f, sr->color);
        BlitPremul(surface, ft, {0, 0, ft->w, ft->h}, static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)));
        SDL_FreeSurface(ft);
      }
      SDL_FreeSurface(f);
      return;
    }
    DrawPicture(src, dst, sr->color);
  }

  void DrawTextMesh(const Camera& cam, TextMesh* tm) {
    if (tm->text.empty() || tm->color.a == 0) return;
    Vec3 s = tm->gameObject()->lossyScale();
    int px = static_cast<int>(std::lround(tm->size * std::fabs(s.y) * cam.PixelsPerUnit()));
    if (px < 4) return;
    SDL_FPoint p = ToScreen(cam, tm->gameObject()->position());
    DrawTextIn(TextPicture(tm->text, px, tm->bold, 0, 1), {p.x, p.y, 0, 0}, tm->anchor, tm->color);
  }

  // One thick segment from a to b, anti-aliased: its width and colour run from the start values to the end ones,
  // with round or square ends. Each row is cut to the pixels the segment can touch, so long diagonals stay cheap.
  void Segment(SDL_FPoint a, SDL_FPoint b, float ra, float rb, Color ca, Color cb, bool round) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < 1e-4f) {
      dx = 1;
      dy = 0;
      len = 0;
    } else {
      dx /= len;
      dy /= len;
    }
    const float rmax = std::max(ra, rb), reach = rmax + 1.0f;
    const bool sameColour = ca == cb, sameWidth = ra == rb, sameAlpha = ca.a == cb.a;
    // The colours along the segment, in 256 steps.
    Color ramp[256];
    uint32_t rampPremul[256];
    for (int k = 0; k < (sameColour ? 1 : 256); ++k) {
      ramp[k] = LerpColor(ca, cb, k / 255.0f);
      rampPremul[k] = Premul(ramp[k].a, ramp[k].r, ramp[k].g, ramp[k].b);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    for (int y = y0; y <= y1; ++y) {
      float py = y + 0.5f;
      // Along u = (p - a) . d and across v = (p - a) x d are linear in x: bound x by |v| <= reach and u in range.
      float lo = -1e9f, hi = 1e9f;
      auto clip = [&](float k, float c0, float cmin, float cmax) {  // cmin <= k * x + c0 <= cmax
        if (std::fabs(k) < 1e-6f) {
          if (c0 < cmin || c0 > cmax) lo = 1, hi = 0;
          return;
        }
        float x1 = (cmin - c0) / k, x2 = (cmax - c0) / k;
        lo = std::max(lo, std::min(x1, x2));
        hi = std::min(hi, std::max(x1, x2));
      };
      float oy = py - a.y;
      clip(dx, oy * dy - a.x * dx, -reach, len + reach);      // u = (x - a.x) dx + oy dy
      clip(-dy, oy * dx + a.x * dy, -reach, reach);           // v = (x - a.x)(-dy) + oy dx
      int xs = std::max(0, static_cast<int>(std::floor(lo))), xe = std::min(w - 1, static_cast<int>(std::ceil(hi)));
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      // The fully covered middle of the row, in one colour: a plain fill, the rest pixel by pixel.
      int fs = xe + 1, fe = xe;
      if (sameWidth && ra >= 1.0f) {
        float save0 = lo, save1 = hi;
        lo = -1e9f;
        hi = 1e9f;
        clip(dx, oy * dy - a.x * dx, 0.0f, len);
        clip(-dy, oy * dx + a.x * dy, -(ra - 0.5f), ra - 0.5f);
        // Pixel centres x + 0.5 inside [lo, hi].
        fs = std::max(xs, static_cast<int>(std::ceil(lo - 0.5f)));
        fe = std::min(xe, static_cast<int>(std::floor(hi - 0.5f)));
        lo = save0;
        hi = save1;
        if (fs <= fe && sameColour) {
          OverConst(row + fs, fe - fs + 1, rampPremul[0]);
        } else if (fs <= fe) {
          // Along the row the ramp index moves by a fixed step: 16.16 fixed point.
          float u0 = (fs + 0.5f - a.x) * dx + oy * dy;
          int32_t k = static_cast<int32_t>((u0 / len * 255.0f + 0.5f) * 65536.0f);
          int32_t dk = static_cast<int32_t>(dx / len * 255.0f * 65536.0f);
          uint32_t buf[64];
          for (int x0 = fs; x0 <= fe; x0 += 64) {
            int n = std::min(64, fe - x0 + 1);
            for (int j = 0; j < n; ++j, k += dk) buf[j] = rampPremul[std::clamp(k >> 16, 0, 255)];
            if (sameAlpha)
              OverSpanAlpha(row + x0, buf, n, ca.a);
            else
              OverSpan(row + x0, buf, n);
          }
        } else {
          fs = xe + 1;
          fe = xe;
        }
      }
      float ox = xs + 0.5f - a.x;
      float u = ox * dx + oy * dy, v = oy * dx - ox * dy;
      for (int x = xs; x <= xe; ++x, u += dx, v -= dy) {
        if (x == fs) {
          int skip = fe - fs + 1;
          x = fe;
          u += dx * (skip - 1);
          v -= dy * (skip - 1);
          continue;
        }
        float t = len > 0 ? std::clamp(u / len, 0.0f, 1.0f) : 0.0f;
        float r = sameWidth ? ra : ra + (rb - ra) * t;
        float av = std::fabs(v);
        float cover;
        if (u >= 0 && u <= len) {
          cover = r + 0.5f - av;
        } else if (round) {
          float e = u < 0 ? u : u - len;
          cover = r + 0.5f - std::sqrt(e * e + v * v);
        } else {
          float e = u < 0 ? -u : u - len;
          cover = std::min(r + 0.5f - av, 0.5f - e);
        }
        if (cover <= 0) continue;
        int k = sameColour ? 0 : static_cast<int>(t * 255.0f + 0.5f);
        if (cover >= 1) {
          row[x] = ramp[k].a == 255 ? rampPremul[k] : Over(row[x], rampPremul[k], ramp[k].a);
          continue;
        }
        const Color& c = ramp[k];
        uint32_t al = Mul255(c.a, static_cast<uint32_t>(cover * 255.0f + 0.5f));
        if (al == 0) continue;
        row[x] = Over(row[x], Premul(al, c.r, c.g, c.b), al);
      }
    }
  }

  void DrawLine(const Camera& cam, LineRenderer* lr) {
    size_t n = lr->positions.size();
    if (n < 2) return;
    float ppu = cam.PixelsPerUnit();
    std::vector<SDL_FPoint> pts;
    for (auto& p : lr->positions) pts.push_back(ToScreen(cam, lr->useWorldSpace ? p : lr->gameObject()->position() + p));
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    float total = along.back() > 0 ? along.back() : 1;
    for (size_t i = 0; i + 1 < n; ++i) {
      float t0 = along[i] / total, t1 = along[i + 1] / total;
      Segment(pts[i], pts[i + 1], Lerp(lr->startWidth, lr->endWidth, t0) * ppu / 2, Lerp(lr->startWidth, lr->endWidth, t1) * ppu / 2,
              LerpColor(lr->startColor, lr->endColor, t0), LerpColor(lr->startColor, lr->endColor, t1), lr->numCapVertices > 0);
    }
  }

  // --- Canvases ---

  SDL_FRect ToSdl(Rect sr) const { return {sr.x, static_cast<float>(h) - sr.y - sr.h, sr.w, sr.h}; }

  void DrawImage(Image* img, Rect sr, Color c) {
    SDL_FRect dst = ToSdl(sr);
    auto* src = img->sprite ? static_cast<SDL_Surface*>(img->sprite->texture) : nullptr;
    if (!src) {
        FillBlend(surface, {static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                          static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))}, c);
      return;
    }
    if (img->cover && src->h > 0 && dst.h > 0) {
      // Grow the picture to cover the rectangle, then draw only the part inside it.
      float k = std::max(dst.w / src->w, dst.h / src->h);
      int sw = static_cast<int>(std::lround(src->w * k)), sh = static_cast<int>(std::lround(src->h * k));
      SDL_Surface* p = Scaled(src, sw, sh);
      if (!p) return;
      int bw = static_cast<int>(std::lround(dst.w)), bh = static_cast<int>(std::lround(dst.h));
        if (!(p = Tinted(p, c))) return;
      BlitPremul(surface, p, {(sw - bw) / 2, (sh - bh) / 2, bw, bh}, static_cast<int>(std::lround(dst.x)),
                 static_cast<int>(std::lround(dst.y)));
      return;
    }
    if (img->preserveAspect && src->h > 0) {
      float aspect = static_cast<float>(src->w) / src->h;
      float w = dst.w, hh = dst.h;
      if (w / hh > aspect) w = hh * aspect; else hh = w / aspect;
      dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - hh) / 2, w, hh};
    }
    DrawPicture(src, dst, c);
  }

  void DrawUiTree(GameObject* o, float scale) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) {
      Rect sr = rt->ScreenRect();
      if (auto* img = o->GetComponent<Image>(); img && img->enabled && img->color.a > 0) {
        Color c = img->color;
        if (auto* b = o->GetComponent<Button>(); b && b->pressed && b->interactable) c = c * b->pressedTint;
        DrawImage(img, sr, c);
      }
      if (auto* txt = o->GetComponent<Text>(); txt && txt->enabled && txt->color.a > 0 && !txt->text.empty()) {
        Vec3 s = o->lossyScale();
        int px = static_cast<int>(std::lround(txt->fontSize * scale * std::fabs(s.y)));
        if (px >= 4) {
          int col = static_cast<int>(txt->alignment) % 3;
          SDL_FRect box = ToSdl(sr);
          int wrap = txt->wrap ? std::max(1, static_cast<int>(box.w)) : 0;
          if (txt->bestFit) {
            // One line, shrunk until it fits the width.
            wrap = 0;
            int tw = 0, th = 0;
            while (px > 10 && Font(px, txt->bold) && TTF_SizeUTF8(Font(px, txt->bold), txt->text.c_str(), &tw, &th) == 0 && tw > box.w)
              px = std::max(10, std::min(px - 1, static_cast<int>(px * box.w / tw)));
          }
          DrawTextIn(TextPicture(txt->text, px, txt->bold, wrap, col), box, txt->alignment, txt->color);
        }
      }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) DrawUiTree(o->Child(i), scale);
  }
};

static bool InitLibraries() {
  static bool ok = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::Error(std::string("font library failed to start: ") + TTF_GetError());
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  return ok;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const std::string& fontPath) {
  InitLibraries();
  auto impl = std::make_unique<Impl>();
  impl->w = width;
  impl->h = height;
  impl->fontPath = fontPath;
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (!impl->surface) Log::Error(std::string("renderer: cannot make an offscreen picture: ") + SDL_GetError());
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::width() const { return impl_->w; }
int Renderer::height() const { return impl_->h; }
bool Renderer::HasFont() const { return impl_->Font(24, false) != nullptr; }
const void* Renderer::Pixels() const { return impl_->surface ? impl_->surface->pixels : nullptr; }
int Renderer::Pitch() const { return impl_->surface ? impl_->surface->pitch : 0; }

void Renderer::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open address " + url + ": " + SDL_GetError());
}

void Renderer::Draw(Engine& engine) {
  Impl& m = *impl_;
  if (!m.surface) return;
  ++m.frame;
  const Camera& cam = engine.mainCamera();
  SDL_FillRect(m.surface, nullptr, SDL_MapRGBA(m.surface->format, cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 255));

  std::vector<Drawable*> world;
  std::vector<Canvas*> canvases;
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    GameObject* root = engine.Root(i);
    for (auto* d : root->GetComponentsInChildren<Drawable>())
      if (d->enabled && !d->gameObject()->IsDestroyed()) world.push_back(d);
    for (auto* c : root->GetComponentsInChildren<Canvas>())
      if (c->enabled && !c->gameObject()->IsDestroyed()) canvases.push_back(c);
  }
  std::stable_sort(world.begin(), world.end(), [](Drawable* a, Drawable* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->drawSeq() < b->drawSeq();
  });
  for (auto* d : world) {
    if (auto* sr = dynamic_cast<SpriteRenderer*>(d)) m.DrawSprite(cam, sr);
    else if (auto* tm = dynamic_cast<TextMesh*>(d)) m.DrawTextMesh(cam, tm);
    else if (auto* lr = dynamic_cast<LineRenderer*>(d)) m.DrawLine(cam, lr);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto* c : canvases) m.DrawUiTree(c->gameObject(), c->ScaleFactor());
  m.Evict(m.tinted);
  m.Evict(m.texts);
  m.Evict(m.scaled);
}

std::vector<uint8_t> Renderer::ReadPixels() {
  Impl& m = *impl_;
  std::vector<uint8_t> px(static_cast<size_t>(m.w) * m.h * 4);
  if (!m.surface) return px;
  SDL_ConvertPixels(m.w, m.h, kFormat, m.surface->pixels, m.surface->pitch, SDL_PIXELFORMAT_RGBA32, px.data(), m.w * 4);
  return px;
}

bool Renderer::SavePng(const std::filesystem::path& file) {
  auto px = ReadPixels();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), impl_->w, impl_->h, 32, impl_->w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

bool Renderer::LoadSprite(Sprite& sprite, const std::filesystem::path& file) {
  SDL_Surface* s = ToArgb(IMG_Load(file.string().c_str()));
  if (!s) {
    Log::Error("sprite: cannot read " + file.string() + ": " + IMG_GetError());
    return false;
  }
  sprite.width = s->w;
  sprite.height = s->h;
  sprite.texture = s;
  return true;
}

void Renderer::MakeSolid(Sprite& sprite, Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, sprite.width), std::max(1, sprite.height), 32, kFormat);
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  sprite.texture = s;
}

void Renderer::FreeSprite(Sprite& sprite) {
  auto* s = static_cast<SDL_Surface*>(sprite.texture);
  if (!s) return;
  impl_->Forget(s);
  SDL_FreeSurface(s);
  sprite.texture = nullptr;
}

Vec2 Renderer::MeasureText(const std::string& text, int pixelHeight, bool bold) {
  TTF_Font* f = impl_->Font(pixelHeight, bold);
  int w = 0, h = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
