// Drawing into an offscreen 32-bit picture. Each draw first lists what the scene shows, in drawing order, with
// every drawable's render state written out as bytes; comparing that list with the last draw's gives the
// rectangles that can differ (old and new bounds of whatever changed, appeared, went or moved in the order), and
// only those are redrawn. Redrawing goes band by band: within a band an opaque picture hides what lies under
// it, so covered pixels are not drawn, and the background is only cleared where nothing opaque lies (a narrow
// picture, a cell, hides nothing: drawing around it in columns costs more than drawing under it). Every
// pixel comes out the same however the picture is cut into rectangles and bands, so a frame of damaged
// rectangles is byte-identical to a full redraw. Pictures (sprites, their scaled copies, texts) are kept as
// premultiplied pixels and blended by our own loops (engine/RenderKernels.h); SDL only scales pictures, renders
// fonts and reads and writes files here.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/RenderKernels.h"
#include "engine/UI.h"

// Line geometry is float arithmetic that must not change with the clip: no fused multiply-adds.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace eng {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Rows composed together: a band of the widest screen stays in the processor's second-level cache.
constexpr int kBandRows = 32;
// A hidden run narrower than this does not part what lies under it (see Uncovered), nor cut bands.
constexpr int kMinHidden = 128;

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t Premul(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (Mul255(r, a) << 16) | (Mul255(g, a) << 8) | Mul255(b, a);
}

// --- Boxes: half-open pixel rectangles ---

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool operator==(const Box&) const = default;
};

Box Intersect(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }
Box Union(Box a, Box b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// --- Pictures ready to blend ---

// Per row: [t0, t1) holds every pixel that is not fully transparent, [o0, o1) is its longest fully opaque run
// (empty: o0 = o1 = t1), and [s0, s1) inside it the longest run of one colour, solid, when that is long enough
// to be worth a fill (else empty: s0 = s1 = o1). A row blends as over [t0, o0), copy [o0, s0), fill [s0, s1),
// copy [s1, o1), over [o1, t1): a panel's row is mostly one colour between its borders, and a fill reads no
// source (a large picture's rows come from memory, not from the cache).
struct RowRuns {
  uint16_t t0, t1, o0, o1, s0, s1;
  uint32_t solid;
};
// One-colour runs shorter than this are copied with the rest of the opaque run: a small picture's source is in
// the cache, and three calls for a short row cost more than the reads they save.
constexpr int kMinSolid = 128;

struct Picture {
  SDL_Surface* s = nullptr;
  int w = 0, h = 0;
  std::vector<RowRuns> rows;
  Box visible;  // the pixels that are not fully transparent, bounded
  Box inner;    // a large rectangle of fully opaque pixels (may be empty)
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  const uint32_t* Row(int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
  }
};

// Takes a premultiplied surface and works out its runs.
std::shared_ptr<Picture> MakePicture(SDL_Surface* s) {
  auto p = std::make_shared<Picture>();
  p->s = s;
  p->w = s->w;
  p->h = s->h;
  p->rows.resize(static_cast<size_t>(s->h));
  Box vis{s->w, s->h, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = p->Row(y);
    int t0 = 0, t1 = s->w;
    while (t0 < t1 && (row[t0] >> 24) == 0) ++t0;
    while (t1 > t0 && (row[t1 - 1] >> 24) == 0) --t1;
    int best0 = t1, best1 = t1;
    for (int x = t0; x < t1;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int e = x;
      while (e < t1 && (row[e] >> 24) == 255) ++e;
      if (e - x > best1 - best0) best0 = x, best1 = e;
      x = e;
    }
    int s0 = best1, s1 = best1;
    for (int x = best0; x < best1;) {
      int e = x + 1;
      while (e < best1 && row[e] == row[x]) ++e;
      if (e - x > s1 - s0) s0 = x, s1 = e;
      x = e;
    }
    if (s1 - s0 < kMinSolid && !(s0 == best0 && s1 == best1)) s0 = s1 = best1;
    uint32_t solid = s0 < s1 ? row[s0] : 0;
    p->rows[static_cast<size_t>(y)] = {static_cast<uint16_t>(t0),    static_cast<uint16_t>(t1), static_cast<uint16_t>(best0),
                                       static_cast<uint16_t>(best1), static_cast<uint16_t>(s0), static_cast<uint16_t>(s1),
                                       solid};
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

// A picture tinted by a colour and premultiplied by its alpha, mirrored when asked.
SDL_Surface* PremultiplyTinted(const SDL_Surface* src, Color tint, bool flipX, bool flipY) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, kFormat);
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
  SDL_FreeSurface(s);
  return c;
}

// --- Lines ---

struct Interval {
  float lo = std::numeric_limits<float>::infinity(), hi = -std::numeric_limits<float>::infinity();
  bool Empty() const { return !(lo <= hi); }
};

// Partly covered pixels of a line gathered over rows, shaded together.
struct Edges {
  static constexpr int kSize = 256;
  int32_t xs[kSize], ys[kSize];
  int n = 0;
  void Add(int x, int y) { xs[n] = x, ys[n] = y, ++n; }
  void Flush(uint8_t* pixels, int pitch, const kernels::LineShade& s, const kernels::Set& k) {
    if (n > 0) k.linePixels(pixels, pitch, xs, ys, n, s);
    n = 0;
  }
};

// One thick segment in screen pixels, with what its rows need worked out once.
struct Segment {
  float ax, ay, bx, by, ra, rb;
  Color ca, cb;
  bool round;
  kernels::LineShade shade;
  float rInner = 0;      // radius - 0.5: pixels whose centres lie this close are wholly covered
  uint32_t premul = 0;   // the one colour, premultiplied, when there is no ramp
  Box bounds;

  void Prepare(int w, int h) {
    kernels::LineShade& s = shade;
    float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    if (len < 1e-4f) {
      dx = 1, dy = 0, len = 0;
    } else {
      dx /= len, dy /= len;
    }
    s.ax = ax, s.ay = ay, s.dx = dx, s.dy = dy, s.len = len, s.invLen = len > 0 ? 1.0f / len : 0.0f;
    s.rOuter = ra + 0.5f;
    s.round = round;
    s.ramp = !(ca == cb);
    const uint8_t c0[4] = {ca.r, ca.g, ca.b, ca.a}, c1[4] = {cb.r, cb.g, cb.b, cb.a};
    for (int k = 0; k < 4; ++k) {
      s.c0[k] = c0[k];
      s.dc[k] = static_cast<float>(c1[k]) - static_cast<float>(c0[k]);
    }
    s.r = ca.r, s.g = ca.g, s.b = ca.b, s.a = ca.a;
    s.dt = dx * s.invLen;
    for (int k = 0; k < 3; ++k) {
      float p0 = static_cast<float>(c0[k]) * ca.a / 255.0f, p1 = static_cast<float>(c1[k]) * cb.a / 255.0f;
      s.pa[k] = p0;
      s.dp[k] = p1 - p0;
    }
    rInner = ra - 0.5f;
    premul = Premul(ca.a, ca.r, ca.g, ca.b);
    float reach = std::max(ra, rb) + 1.5f;
    Box b{static_cast<int>(std::floor(std::min(ax, bx) - reach)), static_cast<int>(std::floor(std::min(ay, by) - reach)),
          static_cast<int>(std::ceil(std::max(ax, bx) + reach)) + 1, static_cast<int>(std::ceil(std::max(ay, by) + reach)) + 1};
    bounds = Intersect(b, {0, 0, w, h});
    if (ca.a == 0 && cb.a == 0) bounds = {};
  }

  // Narrows [lo, hi] to the x (relative to the start) where cmin <= k x + c0 <= cmax.
  static void Linear(Interval& iv, float k, float c0, float cmin, float cmax) {
    if (std::fabs(k) < 1e-6f) {
      if (c0 < cmin || c0 > cmax) iv = {};
      return;
    }
    float x1 = (cmin - c0) / k, x2 = (cmax - c0) / k;
    iv.lo = std::max(iv.lo, std::min(x1, x2));
    iv.hi = std::min(iv.hi, std::max(x1, x2));
  }

  // The x of pixel centres on a row (oy below the start) within distance r of the segment (round ends), or within
  // the band |v| <= r, uMin <= u <= uMax (square ends); absolute pixels.
  Interval Row(float oy, float r, float uMin, float uMax) const {
    const kernels::LineShade& s = shade;
    Interval band{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Linear(band, s.dx, oy * s.dy, uMin, uMax);
    Linear(band, -s.dy, oy * s.dx, -r, r);
    Interval out = band;
    if (round) {
      float q = r * r - oy * oy;
      if (q >= 0) {
        float e = std::sqrt(q);
        out.lo = std::min(out.lo, -e), out.hi = std::max(out.hi, e);
      }
      float ly = oy - (by - ay), lx = bx - ax;
      q = r * r - ly * ly;
      if (q >= 0) {
        float e = std::sqrt(q);
        out.lo = std::min(out.lo, lx - e), out.hi = std::max(out.hi, lx + e);
      }
    }
    if (out.Empty()) return {};
    return {out.lo + ax, out.hi + ax};
  }

  // Draws the rows and columns of clip: edges and ends with coverage, the wholly covered middle as one span.
  void Draw(uint8_t* pixels, int pitch, Box clip, const kernels::Set& k) const {
    Box bb = Intersect(bounds, clip);
    if (bb.Empty()) return;
    if (ra != rb) return DrawTapered(pixels, pitch, bb);
    const kernels::LineShade& s = shade;
    const float outerMin = round ? 0.0f : -0.5f, outerMax = round ? s.len : s.len + 0.5f;
    const float innerMin = round ? 0.0f : 0.5f, innerMax = round ? s.len : s.len - 0.5f;
    Edges edges;
    for (int y = bb.y0; y < bb.y1; ++y) {
      float oy = static_cast<float>(y) + 0.5f - ay;
      Interval o = Row(oy, s.rOuter, outerMin, outerMax);
      if (o.Empty()) continue;
      int xs = std::max(bb.x0, static_cast<int>(std::floor(o.lo - 0.5f)));
      int xe = std::min(bb.x1 - 1, static_cast<int>(std::ceil(o.hi - 0.5f)));
      if (xs > xe) continue;
      uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
      int fs = xe + 1, fe = xe;
      if (rInner > 0) {
        Interval in = Row(oy, rInner, innerMin, innerMax);
        if (!in.Empty()) {
          // Whole pixels by their centres, from the geometry alone, so a clip never moves the edge.
          fs = std::max(xs, static_cast<int>(std::ceil(in.lo - 0.5f)));
          fe = std::min(xe, static_cast<int>(std::floor(in.hi - 0.5f)));
        }
      }
      if (fs > fe) {
        k.lineRun(row + xs, xs, xe - xs + 1, oy, s, false);
        continue;
      }
      // The partly covered pixels at both ends of the row join those of the rows before, for one pass.
      if ((fs - xs) + (xe - fe) > 32) {
        if (xs < fs) k.lineRun(row + xs, xs, fs - xs, oy, s, false);
        if (fe < xe) k.lineRun(row + fe + 1, fe + 1, xe - fe, oy, s, false);
      } else {
        if (edges.n + 32 > Edges::kSize) edges.Flush(pixels, pitch, s, k);
        for (int x = xs; x < fs; ++x) edges.Add(x, y);
        for (int x = fe + 1; x <= xe; ++x) edges.Add(x, y);
      }
      if (s.ramp && ca.a == cb.a && ca.a > 0 && ca.a < 255)
        k.rampSpan(row + fs, fs, fe - fs + 1, ((0.5f - ax) * s.dx + oy * s.dy) * s.invLen, s);
      else if (s.ramp)
        k.lineRun(row + fs, fs, fe - fs + 1, oy, s, true);
      else
        k.overConst(row + fs, fe - fs + 1, premul);
    }
    edges.Flush(pixels, pitch, s, k);
  }

  // A segment whose width changes along it: pixel by pixel, the width at each pixel's place along it.
  void DrawTapered(uint8_t* pixels, int pitch, Box bb) const {
    const kernels::LineShade& s = shade;
    float reach = std::max(ra, rb) + 1.0f;
    for (int y = bb.y0; y < bb.y1; ++y) {
      float oy = static_cast<float>(y) + 0.5f - ay;
      Interval band{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
      Linear(band, s.dx, oy * s.dy, -reach, s.len + reach);
      Linear(band, -s.dy, oy * s.dx, -reach, reach);
      if (band.Empty()) continue;
      int xs = std::max(bb.x0, static_cast<int>(std::floor(band.lo + ax - 0.5f)));
      int xe = std::min(bb.x1 - 1, static_cast<int>(std::ceil(band.hi + ax - 0.5f)));
      uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = xs; x <= xe; ++x) {
        float X = static_cast<float>(x) + 0.5f - ax;
        float u = X * s.dx + oy * s.dy, v = oy * s.dx - X * s.dy;
        float t = std::min(std::max(u * s.invLen, 0.0f), 1.0f);
        float r = ra + (rb - ra) * t;
        float c;
        if (round) {
          float e = u - std::min(std::max(u, 0.0f), s.len);
          c = r + 0.5f - std::sqrt(e * e + v * v);
        } else {
          c = std::min(r + 0.5f - std::fabs(v), std::min(0.5f + u, 0.5f + s.len - u));
        }
        uint32_t cov = static_cast<uint32_t>(std::min(std::max(c, 0.0f), 1.0f) * 255.0f + 0.5f);
        uint32_t cr = s.r, cg = s.g, cbl = s.b, cal = s.a;
        if (s.ramp) {
          cr = static_cast<uint32_t>(s.c0[0] + s.dc[0] * t + 0.5f);
          cg = static_cast<uint32_t>(s.c0[1] + s.dc[1] * t + 0.5f);
          cbl = static_cast<uint32_t>(s.c0[2] + s.dc[2] * t + 0.5f);
          cal = static_cast<uint32_t>(s.c0[3] + s.dc[3] * t + 0.5f);
        }
        uint32_t al = Mul255(cal, cov);
        if (al == 0) continue;
        uint32_t p = Premul(al, cr, cg, cbl);
        kernels::Active().over(row + x, &p, 1);
      }
    }
  }
};

// --- What a frame shows ---

enum class Kind : uint8_t { Picture, Fill, Line };

struct Item {
  const void* key = nullptr;     // the component that draws it
  uint32_t stateAt = 0, stateLen = 0;
  Kind kind = Kind::Picture;
  Box bounds;                    // every pixel it can change
  Box opaque;                    // pixels it sets to opaque values whatever lies below (may be empty)
  std::shared_ptr<Picture> pic;  // Picture: placed with its top left at (px, py), shown within bounds
  int px = 0, py = 0;
  uint32_t premul = 0;           // Fill: one colour
  uint32_t seg0 = 0, seg1 = 0;   // Line: its segments in the frame's list
};

// A buffer that only grows: appending never clears or moves what is there but by doubling.
struct Bytes {
  std::vector<uint8_t> bytes;
  size_t used = 0;
  const uint8_t* data() const { return bytes.data(); }
  size_t size() const { return used; }
  void clear() { used = 0; }
};

struct Frame {
  std::vector<Item> items;
  Bytes state;  // every item's render state, back to back
  std::vector<Segment> segs;
  uint32_t background = 0;
  void Clear() {
    items.clear();
    state.clear();
    segs.clear();
  }
};

// Writes an item's render state: every field that decides its pixels, as bytes.
class StateWriter {
public:
  explicit StateWriter(Bytes& out) : out_(out) {}
  template <class T> __attribute__((always_inline)) StateWriter& operator<<(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Append(&v, sizeof(T));
    return *this;
  }
  StateWriter& operator<<(const std::string& s) {
    *this << static_cast<uint32_t>(s.size());
    Append(s.data(), s.size());
    return *this;
  }
private:
  __attribute__((always_inline)) void Append(const void* p, size_t n) {
    if (n == 0) return;
    if (out_.used + n > out_.bytes.size()) out_.bytes.resize(std::max<size_t>(4096, 2 * (out_.used + n)));
    std::memcpy(out_.bytes.data() + out_.used, p, n);
    out_.used += n;
  }
  Bytes& out_;
};

// What a component is to the renderer, worked out once per type: the scene walk then needs no casts.
enum Role : uint8_t { kOther = 0, kSprite = 1, kTextMesh = 2, kLine = 4, kCanvas = 8, kRect = 16, kImage = 32, kText = 64, kButton = 128 };

class Roles {
public:
  uint8_t Of(const Component* c) {
    const std::type_info* t = &typeid(*c);
    if (t == lastType_) return lastRole_;
    for (const auto& [type, role] : known_)
      if (type == t) {
        lastType_ = t, lastRole_ = role;
        return role;
      }
    uint8_t role = (dynamic_cast<const SpriteRenderer*>(c) ? kSprite : 0) | (dynamic_cast<const TextMesh*>(c) ? kTextMesh : 0) |
                   (dynamic_cast<const LineRenderer*>(c) ? kLine : 0) | (dynamic_cast<const Canvas*>(c) ? kCanvas : 0) |
                   (dynamic_cast<const RectTransform*>(c) ? kRect : 0) | (dynamic_cast<const Image*>(c) ? kImage : 0) |
                   (dynamic_cast<const Text*>(c) ? kText : 0) | (dynamic_cast<const Button*>(c) ? kButton : 0);
    known_.push_back({t, role});
    lastType_ = t, lastRole_ = role;
    return role;
  }
private:
  const std::type_info* lastType_ = nullptr;  // runs of one type are common: a board's cells, a panel's texts
  uint8_t lastRole_ = 0;
  std::vector<std::pair<const std::type_info*, uint8_t>> known_;
};

// Pixel-exact equality of placements: the state records the rounded pixels. Halves round away from zero, as
// lround does; a float plus a half is exact in a double, so this is lround without the library call.
int Round(float v) {
  if (v != v) return 0;
  double d = std::clamp(static_cast<double>(v), -1e9, 1e9);
  return static_cast<int>(d < 0 ? d - 0.5 : d + 0.5);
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
  std::map<std::tuple<SDL_Surface*, int, int, int, int, int, int>, Cached> parts;
  // And each colour (and mirroring) it is drawn in is tinted once, premultiplied, ready to blend. A frame's items
  // share the pictures, so one that leaves the cache lives on while the scene still shows it.
  struct CachedPicture {
    std::shared_ptr<Picture> p;
    long long usedAt = 0;
  };
  std::map<std::tuple<SDL_Surface*, uint32_t, int>, CachedPicture> tinted;
  long long frame = 0;

  // Damage tracking: the last frame's list, the one being made, the rectangles to redraw.
  Frame frames[2];
  int current = 0;
  bool invalid = true;        // the next draw repaints everything
  uint64_t textures = 0;      // counts sprite pixels loaded or freed: a reused address is then no false match
  uint64_t texturesDrawn = ~0ull;
  std::vector<uint8_t> matched;
  std::unordered_map<const void*, uint32_t> lastIndex;
  bool lastIndexBuilt = false;
  uint32_t maxMatched = 0;
  bool reuse = false;         // resolved pictures of unchanged items may be taken over (no sprite pixels changed)
  std::vector<Box> damage;
  std::vector<PixelRect> damageOut;
  Stats stats;
  // Band scratch.
  std::vector<std::vector<uint32_t>> bandItems;
  struct Span {
    int x0, x1;
  };
  std::vector<Span> occ, spanScratch, spans;
  std::vector<std::pair<uint32_t, uint32_t>> itemSpans;  // per band entry: its visible spans in `spans`

  ~Impl() {
    frames[0].Clear();
    frames[1].Clear();
    tinted.clear();
    for (auto& [k, t] : texts) SDL_FreeSurface(t.s);
    for (auto& [k, t] : scaled) SDL_FreeSurface(t.s);
    for (auto& [k, t] : parts) SDL_FreeSurface(t.s);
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
    Made(s);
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
    Made(dst);
    return dst;
  }

  std::shared_ptr<Picture> Tinted(SDL_Surface* src, Color c, bool flipX = false, bool flipY = false) {
    if (!src) return nullptr;
    uint32_t colour = (static_cast<uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
    auto k = std::make_tuple(src, colour, (flipX ? 1 : 0) | (flipY ? 2 : 0));
    if (auto it = tinted.find(k); it != tinted.end()) {
      it->second.usedAt = frame;
      return it->second.p;
    }
    SDL_Surface* out = PremultiplyTinted(src, c, flipX, flipY);
    if (!out) return nullptr;
    auto p = MakePicture(out);
    tinted[k] = {p, frame};
    Made(out);
    return p;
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
    for (auto it = parts.begin(); it != parts.end();) {
      if (std::get<0>(it->first) == s) {
        gone.push_back(it->second.s);
        it = parts.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = tinted.begin(); it != tinted.end();) {
      if (std::find(gone.begin(), gone.end(), std::get<0>(it->first)) != gone.end())
        it = tinted.erase(it);
      else
        ++it;
    }
    for (size_t i = 1; i < gone.size(); ++i) SDL_FreeSurface(gone[i]);
  }

  template <class Map> void Evict(Map& m, long long maxAge) {
    for (auto it = m.begin(); it != m.end();) {
      if (frame - it->second.usedAt > maxAge) {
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
      if (std::get<0>(it->first) == base)
        it = tinted.erase(it);
      else
        ++it;
    }
  }

  // Pictures not used for maxAge frames go (the frame's items keep theirs alive).
  void EvictAll(long long maxAge) {
    for (auto it = tinted.begin(); it != tinted.end();) {
      if (frame - it->second.usedAt > maxAge)
        it = tinted.erase(it);
      else
        ++it;
    }
    Evict(texts, maxAge);
    Evict(scaled, maxAge);
    Evict(parts, maxAge);
  }

  // A pinch makes a new size of every picture each frame, each as large as the screen or more: past a budget of
  // cached pixels, all that this frame did not use goes at once.
  static constexpr size_t kCacheBudget = 192u << 20;
  size_t grown = 0;  // bytes of pictures made since the cache was last measured
  void Made(const SDL_Surface* s) { grown += static_cast<size_t>(s->w) * s->h * 4; }
  void KeepToBudget() {
    if (grown < kCacheBudget / 4) return;
    grown = 0;
    size_t bytes = 0;
    auto add = [&](const SDL_Surface* s) { bytes += static_cast<size_t>(s->w) * s->h * 4; };
    for (auto& [k, c] : texts) add(c.s);
    for (auto& [k, c] : scaled) add(c.s);
    for (auto& [k, c] : parts) add(c.s);
    for (auto& [k, c] : tinted) add(c.p->s);
    if (bytes > kCacheBudget) EvictAll(0);
  }

  // --- Listing the frame ---

  Frame& cur() { return frames[current]; }
  Frame& last() { return frames[1 - current]; }

  void AddDamage(Box b) {
    b = Intersect(b, {0, 0, w, h});
    if (!b.Empty()) damage.push_back(b);
  }

  // Starts an item for a component; its state follows through the writer, then Settle.
  Item& Begin(const void* key, Kind kind) {
    Item& it = cur().items.emplace_back();
    it.key = key;
    it.kind = kind;
    it.stateAt = static_cast<uint32_t>(cur().state.size());
    return it;
  }

  // The last frame's item of the same component, not yet taken; -1 when there is none.
  int Match(const Item& it, size_t index) {
    const Frame& l = last();
    if (index < l.items.size() && l.items[index].key == it.key && !matched[index]) return static_cast<int>(index);
    if (!lastIndexBuilt) {
      lastIndex.clear();
      for (size_t i = l.items.size(); i-- > 0;) lastIndex[l.items[i].key] = static_cast<uint32_t>(i);
      lastIndexBuilt = true;
    }
    auto f = lastIndex.find(it.key);
    if (f == lastIndex.end()) return -1;
    // A component drawn twice (a canvas inside another) has several entries: the first one not yet taken.
    for (size_t j = f->second; j < l.items.size(); ++j)
      if (l.items[j].key == it.key && !matched[j]) return static_cast<int>(j);
    return -1;
  }

  // Ends the item's state. When the last frame drew the same component with the same state, its resolved
  // picture and bounds are taken over and true is returned: nothing to work out again. Otherwise its old bounds
  // (if any) are damaged and false is returned; the caller resolves the item and calls Damage.
  bool Settle(Item& it) {
    Frame& c = cur();
    it.stateLen = static_cast<uint32_t>(c.state.size()) - it.stateAt;
    size_t index = c.items.size() - 1;
    int j = Match(it, index);
    if (j < 0) return false;
    if (!reuse) {
      matched[static_cast<size_t>(j)] = 1;
      return false;
    }
    matched[static_cast<size_t>(j)] = 1;
    Item& old = last().items[static_cast<size_t>(j)];
    if (old.stateLen == it.stateLen && old.kind == it.kind &&
        (it.stateLen == 0 || std::memcmp(last().state.data() + old.stateAt, c.state.data() + it.stateAt, it.stateLen) == 0)) {
      it.bounds = old.bounds;
      it.opaque = old.opaque;
      it.pic = std::move(old.pic);
      it.px = old.px, it.py = old.py;
      it.premul = old.premul;
      // Unchanged items must keep their order among themselves; one that moved is redrawn where it is.
      if (static_cast<uint32_t>(j) + 1 < maxMatched) AddDamage(it.bounds);
      maxMatched = std::max(maxMatched, static_cast<uint32_t>(j) + 1);
      return true;
    }
    AddDamage(old.bounds);
    return false;
  }

  void PlacePicture(Item& it, std::shared_ptr<Picture> p, int x, int y, Box within) {
    if (!p) {
      it.bounds = {};
      return;
    }
    it.pic = std::move(p);
    it.px = x, it.py = y;
    const Picture& pic = *it.pic;
    Box vis{x + pic.visible.x0, y + pic.visible.y0, x + pic.visible.x1, y + pic.visible.y1};
    it.bounds = Intersect(Intersect(vis, within), {0, 0, w, h});
    Box in{x + pic.inner.x0, y + pic.inner.y0, x + pic.inner.x1, y + pic.inner.y1};
    it.opaque = pic.inner.Empty() ? Box{} : Intersect(in, it.bounds);
  }

  static constexpr Box kAnywhere{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

  // The part of src that shows on the screen when src is stretched to sw x sh at (x, y): a zoomed background can
  // be many times the screen, and only what shows is scaled. Its top left on the screen comes back in (x, y).
  SDL_Surface* ScaledPart(SDL_Surface* src, int sw, int sh, int& x, int& y) {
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
    if (auto it = parts.find(key); it != parts.end()) {
      it->second.usedAt = frame;
      return it->second.s;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, kFormat);
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(src, &part, out, nullptr) != 0) SDL_SoftStretch(src, &part, out, nullptr);
    parts[key] = {out, frame};
    Made(out);
    return out;
  }

  bool Oversize(int sw, int sh) const { return static_cast<long long>(sw) * sh > 2LL * w * h; }

  // A picture stretched over a rectangle (pixels, origin top left), as its state and its placement.
  void AddStretched(const void* key, SDL_Surface* src, SDL_FRect dst, Color tint, bool flipX, bool flipY) {
    int x = Round(dst.x), y = Round(dst.y), sw = Round(dst.w), sh = Round(dst.h);
    Item& it = Begin(key, Kind::Picture);
    StateWriter(cur().state) << src << x << y << sw << sh << tint << flipX << flipY;
    if (Settle(it)) return;
    if (Oversize(sw, sh) && !flipX && !flipY) {
      SDL_Surface* part = ScaledPart(src, sw, sh, x, y);
      PlacePicture(it, Tinted(part, tint), x, y, kAnywhere);
    } else {
      PlacePicture(it, Tinted(Scaled(src, sw, sh), tint, flipX, flipY), x, y, kAnywhere);
    }
    AddDamage(it.bounds);
  }

  // Text placed by an anchor in a box.
  void PlaceText(Item& it, SDL_Surface* t, SDL_FRect box, TextAnchor a, Color c) {
    if (!t) {
      it.bounds = {};
      return;
    }
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - t->w) / 2 : box.x + box.w - t->w;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - t->h) / 2 : box.y + box.h - t->h;
    PlacePicture(it, Tinted(t, c), Round(x), Round(y), kAnywhere);
  }

  // --- World ---

  SDL_FPoint ToScreen(const Camera& cam, Vec3 world) const {
    Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(h) - s.y};
  }

  void AddSprite(const Camera& cam, SpriteRenderer* sr) {
    Sprite* sp = sr->sprite;
    if (!sp || !sp->texture || sr->color.a == 0) return;
    Rect wb = sr->WorldBounds();
    float ppu = cam.PixelsPerUnit();
    SDL_FPoint c = ToScreen(cam, {wb.x + wb.w / 2, wb.y + wb.h / 2});
    SDL_FRect dst{c.x - wb.w * ppu / 2, c.y - wb.h * ppu / 2, wb.w * ppu, wb.h * ppu};
    AddStretched(sr, static_cast<SDL_Surface*>(sp->texture), dst, sr->color, sr->flipX, sr->flipY);
  }

  void AddTextMesh(const Camera& cam, TextMesh* tm) {
    if (tm->text.empty() || tm->color.a == 0) return;
    Vec3 s = tm->gameObject()->lossyScale();
    int px = Round(tm->size * std::fabs(s.y) * cam.PixelsPerUnit());
    if (px < 4) return;
    SDL_FPoint p = ToScreen(cam, tm->gameObject()->position());
    Item& it = Begin(tm, Kind::Picture);
    StateWriter(cur().state) << px << tm->bold << tm->anchor << tm->color << p.x << p.y << tm->text;
    if (Settle(it)) return;
    PlaceText(it, TextPicture(tm->text, px, tm->bold, 0, 1), {p.x, p.y, 0, 0}, tm->anchor, tm->color);
    AddDamage(it.bounds);
  }

  void AddLine(const Camera& cam, LineRenderer* lr) {
    size_t n = lr->positions.size();
    if (n < 2) return;
    float ppu = cam.PixelsPerUnit();
    Frame& f = cur();
    Item& it = Begin(lr, Kind::Line);
    it.seg0 = static_cast<uint32_t>(f.segs.size());
    std::vector<SDL_FPoint>& pts = points_;
    pts.clear();
    for (size_t i = 0; i < n; ++i) pts.push_back(ToScreen(cam, lr->useWorldSpace ? lr->positions[i] : lr->gameObject()->position() + lr->positions[i]));
    along_.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    float total = along_.back() > 0 ? along_.back() : 1;
    StateWriter st(f.state);
    Box bounds;
    for (size_t i = 0; i + 1 < n; ++i) {
      float t0 = along_[i] / total, t1 = along_[i + 1] / total;
      Segment g{};
      g.ax = pts[i].x, g.ay = pts[i].y, g.bx = pts[i + 1].x, g.by = pts[i + 1].y;
      g.ra = Lerp(lr->startWidth, lr->endWidth, t0) * ppu / 2;
      g.rb = Lerp(lr->startWidth, lr->endWidth, t1) * ppu / 2;
      g.ca = LerpColor(lr->startColor, lr->endColor, t0);
      g.cb = LerpColor(lr->startColor, lr->endColor, t1);
      g.round = lr->numCapVertices > 0;
      st << g.ax << g.ay << g.bx << g.by << g.ra << g.rb << g.ca << g.cb << g.round;
      g.Prepare(w, h);
      bounds = Union(bounds, g.bounds);
      f.segs.push_back(g);
    }
    it.seg1 = static_cast<uint32_t>(f.segs.size());
    if (Settle(it)) return;
    it.bounds = bounds;
    AddDamage(it.bounds);
  }

  // --- Canvases ---

  SDL_FRect ToSdl(Rect sr) const { return {sr.x, static_cast<float>(h) - sr.y - sr.h, sr.w, sr.h}; }

  void AddImage(Image* img, Rect sr, Color c) {
    SDL_FRect dst = ToSdl(sr);
    auto* src = img->sprite ? static_cast<SDL_Surface*>(img->sprite->texture) : nullptr;
    if (!src) {
      Box b{Round(dst.x), Round(dst.y), 0, 0};
      b.x1 = b.x0 + Round(dst.w);
      b.y1 = b.y0 + Round(dst.h);
      Item& it = Begin(img, Kind::Fill);
      StateWriter(cur().state) << b << c;
      if (Settle(it)) return;
      it.bounds = Intersect(b, {0, 0, w, h});
      it.premul = Premul(c.a, c.r, c.g, c.b);
      it.opaque = c.a == 255 ? it.bounds : Box{};
      AddDamage(it.bounds);
      return;
    }
    if (img->cover && src->h > 0 && dst.h > 0) {
      // Grow the picture to cover the rectangle, then draw only the part inside it.
      float k = std::max(dst.w / src->w, dst.h / src->h);
      int sw = Round(src->w * k), sh = Round(src->h * k);
      int bw = Round(dst.w), bh = Round(dst.h), dx = Round(dst.x), dy = Round(dst.y);
      Item& it = Begin(img, Kind::Picture);
      StateWriter(cur().state) << src << sw << sh << bw << bh << dx << dy << c;
      if (Settle(it)) return;
      int sx = (sw - bw) / 2, sy = (sh - bh) / 2;
      PlacePicture(it, Tinted(Scaled(src, sw, sh), c), dx - sx, dy - sy, {dx, dy, dx + bw, dy + bh});
      AddDamage(it.bounds);
      return;
    }
    if (img->preserveAspect && src->h > 0) {
      float aspect = static_cast<float>(src->w) / src->h;
      float fw = dst.w, fh = dst.h;
      if (fw / fh > aspect) fw = fh * aspect; else fh = fw / aspect;
      dst = {dst.x + (dst.w - fw) / 2, dst.y + (dst.h - fh) / 2, fw, fh};
    }
    AddStretched(img, src, dst, c, false, false);
  }

  void AddUiText(Text* txt, Rect sr, float scale, Vec3 lossy) {
    int px = Round(txt->fontSize * scale * std::fabs(lossy.y));
    if (px < 4) return;
    int col = static_cast<int>(txt->alignment) % 3;
    SDL_FRect box = ToSdl(sr);
    int wrap = txt->wrap ? std::max(1, static_cast<int>(box.w)) : 0;
    Item& it = Begin(txt, Kind::Picture);
    StateWriter(cur().state) << px << txt->bold << wrap << txt->bestFit << box.x << box.y << box.w << box.h << txt->alignment
                             << txt->color << txt->text;
    if (Settle(it)) return;
    if (txt->bestFit) {
      // One line, shrunk until it fits the width.
      wrap = 0;
      int tw = 0, th = 0;
      while (px > 10 && Font(px, txt->bold) && TTF_SizeUTF8(Font(px, txt->bold), txt->text.c_str(), &tw, &th) == 0 && tw > box.w)
        px = std::max(10, std::min(px - 1, static_cast<int>(px * box.w / tw)));
    }
    PlaceText(it, TextPicture(txt->text, px, txt->bold, wrap, col), box, txt->alignment, txt->color);
    AddDamage(it.bounds);
  }

  void AddUiTree(GameObject* o, float scale) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    RectTransform* rt = nullptr;
    Image* img = nullptr;
    Text* txt = nullptr;
    Button* button = nullptr;
    for (const auto& c : o->Components()) {
      uint8_t role = roles_.Of(c.get());
      if ((role & kRect) && !rt) rt = static_cast<RectTransform*>(c.get());
      if ((role & kImage) && !img) img = static_cast<Image*>(c.get());
      if ((role & kText) && !txt) txt = static_cast<Text*>(c.get());
      if ((role & kButton) && !button) button = static_cast<Button*>(c.get());
    }
    if (rt && ((img && img->enabled && img->color.a > 0) || (txt && txt->enabled && txt->color.a > 0 && !txt->text.empty()))) {
      Rect sr = rt->ScreenRect();
      if (img && img->enabled && img->color.a > 0) {
        Color c = img->color;
        if (button && button->pressed && button->interactable) c = c * button->pressedTint;
        if (c.a > 0) AddImage(img, sr, c);
      }
      if (txt && txt->enabled && txt->color.a > 0 && !txt->text.empty()) AddUiText(txt, sr, scale, o->lossyScale());
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) AddUiTree(o->Child(i), scale);
  }

  // Every active object's drawables and canvases, depth first in child order.
  void Walk(GameObject* o) {
    if (!o->activeSelf()) return;
    for (const auto& c : o->Components()) {
      uint8_t role = roles_.Of(c.get());
      if (role & (kSprite | kTextMesh | kLine)) {
        auto* d = static_cast<Drawable*>(c.get());
        if (d->enabled && !o->IsDestroyed()) world_.push_back({OrderKey(d->sortingOrder, d->drawSeq()), d, role});
      } else if (role & kCanvas) {
        auto* cv = static_cast<Canvas*>(c.get());
        if (cv->enabled && !o->IsDestroyed()) canvases_.push_back(cv);
      }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i));
  }

  void List(Engine& engine) {
    Frame& f = cur();
    f.Clear();
    const Camera& cam = engine.mainCamera();
    const Color bg = cam.backgroundColor;
    f.background = (255u << 24) | (static_cast<uint32_t>(bg.r) << 16) | (static_cast<uint32_t>(bg.g) << 8) | bg.b;
    matched.assign(last().items.size(), 0);
    reuse = textures == texturesDrawn;
    lastIndexBuilt = false;
    maxMatched = 0;
    damage.clear();

    world_.clear();
    canvases_.clear();
    for (size_t i = 0; i < engine.RootCount(); ++i) Walk(engine.Root(i));
    // Equal sorting orders draw in creation order.
    // A scene that did not change its drawables walks to the same list as last time: the same order then.
    if (world_.size() != walked_.size() || world_.empty() ||
        std::memcmp(world_.data(), walked_.data(), world_.size() * sizeof(WorldEntry)) != 0) {
      walked_ = world_;
      sorted_ = world_;
      std::sort(sorted_.begin(), sorted_.end(), [](const WorldEntry& a, const WorldEntry& b) { return a.key < b.key; });
    }
    for (const WorldEntry& e : sorted_) {
      if (e.role & kSprite) AddSprite(cam, static_cast<SpriteRenderer*>(e.d));
      else if (e.role & kTextMesh) AddTextMesh(cam, static_cast<TextMesh*>(e.d));
      else if (e.role & kLine) AddLine(cam, static_cast<LineRenderer*>(e.d));
    }
    std::stable_sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* c : canvases_) AddUiTree(c->gameObject(), c->ScaleFactor());

    for (size_t j = 0; j < matched.size(); ++j)
      if (!matched[j]) AddDamage(last().items[j].bounds);
  }

  // --- Drawing a rectangle, band by band ---

  uint8_t* PixelRow(int y) const { return static_cast<uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch; }

  // Rows y0 .. y1 - 1 of a picture within columns x0 .. x1 - 1, run by run. Everything a row needs is held in
  // locals, so nothing is read again after each copy (a call that could write anywhere), and a picture that lies
  // wholly inside the columns, as a cell or a letter does, takes its runs as they are.
  void DrawPictureRows(const Item& it, Box c, const kernels::Set& k) {
    const Picture& p = *it.pic;
    const int px = it.px;
    const std::ptrdiff_t dPitch = surface->pitch, sPitch = p.s->pitch;
    uint8_t* dRow = PixelRow(c.y0);
    const uint8_t* sRow = static_cast<const uint8_t*>(p.s->pixels) + static_cast<std::ptrdiff_t>(c.y0 - it.py) * sPitch;
    const RowRuns* runs = p.rows.data() + (c.y0 - it.py);
    const bool whole = px + p.visible.x0 >= c.x0 && px + p.visible.x1 <= c.x1;
    // Columns of the picture that show.
    const int cx0 = c.x0 - px, cx1 = c.x1 - px;
    const auto over = k.over;
    const auto fill = k.fill;
    // The partly covered ends of a row: a few pixels without the kernel's call.
    const auto blend = [over](uint32_t* d, const uint32_t* s, int n) {
      if (n <= 6)
        kernels::OverFew(d, s, n);
      else
        over(d, s, n);
    };
    for (int y = c.y0; y < c.y1; ++y, dRow += dPitch, sRow += sPitch, ++runs) {
      const RowRuns r = *runs;
      int a = r.t0, b = r.t1, o0 = r.o0, o1 = r.o1, s0 = r.s0, s1 = r.s1;
      if (!whole) {
        a = std::max(cx0, a), b = std::min(cx1, b);
        if (a >= b) continue;
        o0 = std::clamp(o0, a, b), o1 = std::clamp(o1, o0, b);
        s0 = std::clamp(s0, o0, o1), s1 = std::clamp(s1, s0, o1);
        if (s0 == s1) s0 = s1 = o1;
      }
      uint32_t* dst = reinterpret_cast<uint32_t*>(dRow);  // at column px of the picture
      const uint32_t* src = reinterpret_cast<const uint32_t*>(sRow);
      if (a < o0) blend(dst + (px + a), src + a, o0 - a);
      if (o0 < s0) std::memcpy(dst + (px + o0), src + o0, static_cast<size_t>(s0 - o0) * 4);
      if (s0 < s1) fill(dst + (px + s0), s1 - s0, r.solid);
      if (s1 < o1) std::memcpy(dst + (px + s1), src + s1, static_cast<size_t>(o1 - s1) * 4);
      if (o1 < b) blend(dst + (px + o1), src + o1, b - o1);
    }
  }

  void DrawItem(const Item& it, Box clip, const kernels::Set& k) {
    Box c = Intersect(it.bounds, clip);
    if (c.Empty()) return;
    const Frame& f = cur();
    switch (it.kind) {
      case Kind::Picture:
        DrawPictureRows(it, c, k);
        break;
      case Kind::Fill:
        if ((it.premul >> 24) == 255) {
          k.fillRect(PixelRow(c.y0) + static_cast<std::ptrdiff_t>(c.x0) * 4, surface->pitch, c.x1 - c.x0, c.y1 - c.y0, it.premul);
          break;
        }
        for (int y = c.y0; y < c.y1; ++y) k.overConst(reinterpret_cast<uint32_t*>(PixelRow(y)) + c.x0, c.x1 - c.x0, it.premul);
        break;
      case Kind::Line:
        for (uint32_t s = it.seg0; s < it.seg1; ++s) f.segs[s].Draw(static_cast<uint8_t*>(surface->pixels), surface->pitch, c, k);
        break;
    }
    stats.pixelsDrawn += c.Area();
  }

  // Spans of [x0, x1) not in the sorted, disjoint occ list. A narrow hidden run inside [x0, x1) is drawn over
  // rather than split around: columns of a few pixels between cells, row after row, cost more than the pixels
  // the cells then cover again.
  void Uncovered(int x0, int x1, std::vector<Span>& out) const {
    for (const Span& o : occ) {
      if (o.x1 <= x0) continue;
      if (o.x0 >= x1) break;
      if (o.x0 > x0 && o.x1 < x1 && o.x1 - o.x0 < kMinHidden) continue;
      if (o.x0 > x0) out.push_back({x0, o.x0});
      x0 = std::max(x0, o.x1);
      if (x0 >= x1) return;
    }
    if (x0 < x1) out.push_back({x0, x1});
  }

  void Cover(int x0, int x1) {
    if (x0 >= x1) return;
    spanScratch.clear();
    bool placed = false;
    for (const Span& o : occ) {
      if (o.x1 < x0 || placed) {
        spanScratch.push_back(o);
      } else if (o.x0 > x1) {
        spanScratch.push_back({x0, x1});
        spanScratch.push_back(o);
        placed = true;
      } else {
        x0 = std::min(x0, o.x0);
        x1 = std::max(x1, o.x1);
      }
    }
    if (!placed) spanScratch.push_back({x0, x1});
    occ.swap(spanScratch);
  }

  void DrawBand(const std::vector<uint32_t>& list, int x0, int x1, int y0, int y1, const kernels::Set& k) {
    const Frame& f = cur();
    occ.clear();
    spans.clear();
    itemSpans.assign(list.size(), {0, 0});
    // From the top down: what each item shows past the opaque items above it.
    size_t first = 0;
    bool covered = false;
    for (size_t n = list.size(); n-- > 0;) {
      const Item& it = f.items[list[n]];
      uint32_t at = static_cast<uint32_t>(spans.size());
      Uncovered(std::max(x0, it.bounds.x0), std::min(x1, it.bounds.x1), spans);
      itemSpans[n] = {at, static_cast<uint32_t>(spans.size())};
      if (it.opaque.y0 <= y0 && it.opaque.y1 >= y1) {
        Cover(std::max(x0, it.opaque.x0), std::min(x1, it.opaque.x1));
        if (occ.size() == 1 && occ[0].x0 <= x0 && occ[0].x1 >= x1) {
          first = n;
          covered = true;
          break;
        }
      }
    }
    if (!covered) {
      spanScratch.clear();
      Uncovered(x0, x1, spanScratch);
      for (const Span& s : spanScratch)
        k.fillRect(PixelRow(y0) + static_cast<std::ptrdiff_t>(s.x0) * 4, surface->pitch, s.x1 - s.x0, y1 - y0, f.background);
    }
    for (size_t n = first; n < list.size(); ++n)
      for (uint32_t s = itemSpans[n].first; s < itemSpans[n].second; ++s) DrawItem(f.items[list[n]], {spans[s].x0, y0, spans[s].x1, y1}, k);
  }

  void DrawRegion(Box r, const kernels::Set& k) {
    const Frame& f = cur();
    int b0 = r.y0 / kBandRows, b1 = (r.y1 - 1) / kBandRows;
    size_t bands = static_cast<size_t>(b1 - b0 + 1);
    if (bandItems.size() < bands) bandItems.resize(bands);
    for (size_t b = 0; b < bands; ++b) bandItems[b].clear();
    for (uint32_t i = 0; i < f.items.size(); ++i) {
      Box bb = Intersect(f.items[i].bounds, r);
      if (bb.Empty()) continue;
      for (int b = bb.y0 / kBandRows; b <= (bb.y1 - 1) / kBandRows; ++b) bandItems[static_cast<size_t>(b - b0)].push_back(i);
    }
    for (int b = b0; b <= b1; ++b) {
      int y0 = std::max(r.y0, b * kBandRows), y1 = std::min(r.y1, (b + 1) * kBandRows);
      const std::vector<uint32_t>& list = bandItems[static_cast<size_t>(b - b0)];
      // The band is cut where an opaque picture begins or ends, so each part knows everything that hides it.
      cuts_.assign({y0, y1});
      // Boxes too narrow to part what lies under them (a cell, a letter's stroke) cut nothing either.
      for (uint32_t i : list) {
        const Box& o = f.items[i].opaque;
        if (o.x1 - o.x0 < kMinHidden) continue;
        if (o.y0 > y0 && o.y0 < y1) cuts_.push_back(o.y0);
        if (o.y1 > y0 && o.y1 < y1) cuts_.push_back(o.y1);
      }
      // A row of cells begins and ends on the same lines: each line counts once.
      std::sort(cuts_.begin(), cuts_.end());
      cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
      if (cuts_.size() == 2 || cuts_.size() > 12) {
        DrawBand(list, r.x0, r.x1, y0, y1, k);
        continue;
      }
      for (size_t c = 0; c + 1 < cuts_.size(); ++c) {
        int sy0 = cuts_[c], sy1 = cuts_[c + 1];
        part_.clear();
        for (uint32_t i : list)
          if (f.items[i].bounds.y0 < sy1 && f.items[i].bounds.y1 > sy0) part_.push_back(i);
        DrawBand(part_, r.x0, r.x1, sy0, sy1, k);
      }
    }
  }
  std::vector<int> cuts_;
  std::vector<uint32_t> part_;

  // Fewer, larger rectangles: overlapping or nearby ones join while that adds little area.
  void MergeDamage() {
    if (damage.size() > 48) {
      Box all;
      for (const Box& b : damage) all = Union(all, b);
      damage.assign(1, all);
      return;
    }
    bool joined = true;
    while (joined) {
      joined = false;
      for (size_t i = 0; i < damage.size() && !joined; ++i) {
        for (size_t j = i + 1; j < damage.size(); ++j) {
          Box u = Union(damage[i], damage[j]);
          if (u.Area() <= damage[i].Area() + damage[j].Area() + 4096) {
            damage[i] = u;
            damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
            break;
          }
        }
      }
    }
  }

  // Sorting order, then creation: one number (orders as offset 32 bits, creation numbers below 2^32).
  static uint64_t OrderKey(int order, uint64_t seq) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(order) ^ 0x80000000u) << 32) | (seq & 0xffffffffu);
  }
  struct WorldEntry {
    uint64_t key;
    Drawable* d;
    uint64_t role;  // a whole word: entries compare as bytes
  };
  std::vector<WorldEntry> walked_, sorted_;
  Roles roles_;
  std::vector<WorldEntry> world_;
  std::vector<Canvas*> canvases_;
  std::vector<SDL_FPoint> points_;
  std::vector<float> along_;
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
void Renderer::Invalidate() { impl_->invalid = true; }
const Renderer::Stats& Renderer::LastStats() const { return impl_->stats; }

void Renderer::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open address " + url + ": " + SDL_GetError());
}

const std::vector<PixelRect>& Renderer::Draw(Engine& engine) {
  Impl& m = *impl_;
  m.damageOut.clear();
  m.stats = {};
  if (!m.surface) return m.damageOut;
  ++m.frame;
  m.current = 1 - m.current;
  m.List(engine);
  Frame& f = m.cur();
  m.stats.drawables = static_cast<int>(f.items.size());
  const Box screen{0, 0, m.w, m.h};
  bool full = m.invalid || m.texturesDrawn != m.textures || f.background != m.last().background;
  if (!full && m.damage.empty()) {
    // Nothing that is drawn changed: the picture stands.
    m.last().Clear();
    return m.damageOut;
  }
  long long area = 0;
  if (!full) {
    m.MergeDamage();
    for (const Box& b : m.damage) area += b.Area();
    full = area * 10 > screen.Area() * 7;  // most of the screen: one pass is cheaper than many
  }
  if (full) m.damage.assign(1, screen);
  const kernels::Set& k = kernels::Active();
  for (const Box& b : m.damage) {
    m.DrawRegion(b, k);
    m.damageOut.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  }
  m.stats.full = full;
  m.invalid = false;
  m.texturesDrawn = m.textures;
  m.last().Clear();
  if (m.frame % 60 == 0) m.EvictAll(120);
  m.KeepToBudget();
  return m.damageOut;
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
  ++impl_->textures;
  return true;
}

void Renderer::MakeSolid(Sprite& sprite, Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, sprite.width), std::max(1, sprite.height), 32, kFormat);
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  sprite.texture = s;
  ++impl_->textures;
}

void Renderer::FreeSprite(Sprite& sprite) {
  auto* s = static_cast<SDL_Surface*>(sprite.texture);
  if (!s) return;
  impl_->Forget(s);
  SDL_FreeSurface(s);
  sprite.texture = nullptr;
  ++impl_->textures;
}

Vec2 Renderer::MeasureText(const std::string& text, int pixelHeight, bool bold) {
  TTF_Font* f = impl_->Font(pixelHeight, bold);
  int w = 0, h = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
