// Making pictures ready to blend: their row runs, tinting and premultiplying.
#include "engine/Picture.h"

#include <algorithm>

namespace eng::render {

RowRuns RunsOf(const uint32_t* row, int w) {
  int t0 = 0, t1 = w;
  while (t0 < t1 && (row[t0] >> 24) == 0) ++t0;
  while (t1 > t0 && (row[t1 - 1] >> 24) == 0) --t1;
  int best0 = t1, best1 = t1;
  for (int x = t0; x < t1;) {
    if ((row[x] >> 24) != 255) {
      ++x;
      continue;
    }
    int e = x;
    // Eight at a time while all eight are opaque (the alphas' AND is 255).
    while (e + 8 <= t1 && (row[e] & row[e + 1] & row[e + 2] & row[e + 3] & row[e + 4] & row[e + 5] & row[e + 6] & row[e + 7]) >= 0xff000000u)
      e += 8;
    while (e < t1 && (row[e] >> 24) == 255) ++e;
    if (e - x > best1 - best0) best0 = x, best1 = e;
    x = e;
  }
  // The longest one-colour run of the opaque run (the first of the longest), kept when it is kMinSolid or
  // longer, or when it is the whole opaque run.
  int s0 = best1, s1 = best1;
  if (best1 - best0 < kMinSolid) {
    bool one = best0 < best1;
    for (int x = best0 + 1; x < best1 && one; ++x) one = row[x] == row[best0];
    if (one) s0 = best0, s1 = best1;
  } else {
    // A run of kMinSolid (128) or more holds a whole step [j, j + 64] of the steps of 64 from best0, so only
    // runs through such a j whose ends match are followed; each is followed once, left to right.
    for (int j = best0; j + 64 < best1;) {
      const uint32_t v = row[j];
      if (row[j + 64] != v) {
        j += 64;
        continue;
      }
      int a = j, b = j + 1;
      while (a > best0 && row[a - 1] == v) --a;
      while (b < best1 && row[b] == v) ++b;
      if (b - a > s1 - s0) s0 = a, s1 = b;
      j = best0 + (b - best0 + 63) / 64 * 64;
    }
  }
  if (s1 - s0 < kMinSolid && !(s0 == best0 && s1 == best1)) s0 = s1 = best1;
  uint32_t solid = s0 < s1 ? row[s0] : 0;
  return {static_cast<uint16_t>(t0), static_cast<uint16_t>(t1), static_cast<uint16_t>(best0), static_cast<uint16_t>(best1),
          static_cast<uint16_t>(s0), static_cast<uint16_t>(s1), solid};
}

std::shared_ptr<Picture> MakePicture(SDL_Surface* s) {
  auto p = std::make_shared<Picture>();
  p->s = s;
  p->w = s->w;
  p->h = s->h;
  p->rows.resize(static_cast<size_t>(s->h));
  Box vis{s->w, s->h, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = p->Row(y);
    const RowRuns r = RunsOf(row, s->w);
    p->rows[static_cast<size_t>(y)] = r;
    const int t0 = r.t0, t1 = r.t1;
    if (t0 < t1) vis = {std::min(vis.x0, t0), std::min(vis.y0, y), std::max(vis.x1, t1), std::max(vis.y1, y + 1)};
  }
  p->visible = vis.Empty() ? Box{} : vis;
  // The inner rectangle: rows [k, h - k) around the middle, as wide as all their opaque runs share; the k of the
  // largest area wins (a rounded panel loses only its corners).
  long long bestArea = 0;
  int L = 0, R = s->w;
  for (int k = (s->h - 1) / 2; k >= 0; --k) {
    for (int y : {k, s->h - 1 - k}) {
      const RowRuns& r = p->rows[static_cast<size_t>(y)];
      L = std::max(L, static_cast<int>(r.o0));
      R = std::min(R, static_cast<int>(r.o1));
    }
    if (R <= L) break;
    long long area = static_cast<long long>(R - L) * (s->h - 2 * k);
    if (area > bestArea) {
      bestArea = area;
      p->inner = {L, k, R, s->h - k};
    }
  }
  return p;
}

SDL_Surface* PremultiplyTinted(const SDL_Surface* src, Color tint, bool flipX, bool flipY) {
  SDL_Surface* out = NewSurface(src->w, src->h);
  if (!out) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    int sy = flipY ? src->h - 1 - y : y;
    const uint32_t* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
    uint32_t* op = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    if (tint == Color::White() && !flipX) {
      // Untinted: opaque pixels stay as they are, the rest are premultiplied.
      for (int x = 0; x < src->w; ++x) {
        uint32_t p = sp[x], a = p >> 24;
        op[x] = a == 255 ? p : a == 0 ? 0 : Premul(a, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
      }
      continue;
    }
    for (int x = 0; x < src->w; ++x) {
      uint32_t p = sp[flipX ? src->w - 1 - x : x];
      uint32_t a = Mul255(p >> 24, tint.a);
      op[x] = a == 0 ? 0 : Premul(a, Mul255((p >> 16) & 0xff, tint.r), Mul255((p >> 8) & 0xff, tint.g), Mul255(p & 0xff, tint.b));
    }
  }
  return out;
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == kFormat) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kFormat, 0);
  FreeSurface(s);
  return c;
}

}  // namespace eng::render
