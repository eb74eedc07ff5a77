// Drawing the running scene into an offscreen 32-bit picture: the scene walk. Each draw lists what the scene
// shows, in drawing order (world drawables by sorting order through the main camera, then canvases), each item
// with its render state and the picture it resolves to from the caches; the frame diff (engine/FrameDiff.h)
// compares the list with the last draw's and the band compositor (engine/BandCompositor.h) redraws only the
// damaged rectangles. The pieces: picture caches (engine/PictureCache.h), text (engine/TextPictures.h), lines
// (engine/LineRaster.h), pictures ready to blend (engine/Picture.h), and the blending loops
// (engine/RenderKernels.h). SDL only scales pictures and renders fonts here; libpng reads and writes the files.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <typeinfo>

#include "engine/BandCompositor.h"
#include "engine/Engine.h"
#include "engine/FrameDiff.h"
#include "engine/LineRaster.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/PictureCache.h"
#include "engine/PixelMemory.h"
#include "engine/PngFile.h"
#include "engine/Render.h"
#include "engine/RenderKernels.h"
#include "engine/TextPictures.h"
#include "engine/UI.h"

// Line geometry is float arithmetic that must not change with the clip: no fused multiply-adds.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace eng {

using namespace render;

namespace {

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

}  // namespace

struct Renderer::Impl {
  explicit Impl(const std::string& fontPath) : text(fontPath, cache) {}
  ~Impl() {
    diff.cur().Clear();
    diff.last().Clear();
    if (surface) FreeSurface(surface);
  }

  SDL_Surface* surface = nullptr;  // the picture
  int w = 0, h = 0;
  PictureCache cache;
  TextPictures text;
  FrameDiff diff;
  BandCompositor compositor;
  bool invalid = true;        // the next draw repaints everything
  uint64_t textures = 0;      // counts sprite pixels loaded or freed: a reused address is then no false match
  uint64_t texturesDrawn = ~0ull;
  std::vector<PixelRect> damageOut;
  Stats stats;

  // --- Listing the frame ---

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

  bool Oversize(int sw, int sh) const { return static_cast<long long>(sw) * sh > 2LL * w * h; }

  // A picture stretched over a rectangle (pixels, origin top left), as its state and its placement.
  void AddStretched(const void* key, SDL_Surface* src, SDL_FRect dst, Color tint, bool flipX, bool flipY) {
    int x = Round(dst.x), y = Round(dst.y), sw = Round(dst.w), sh = Round(dst.h);
    std::optional<uint32_t> flat = cache.Uniform(src);
    Item& it = diff.Begin(key, flat ? Kind::Fill : Kind::Picture);
    StateWriter(diff.cur().state) << src << x << y << sw << sh << tint << flipX << flipY;
    if (diff.Settle(it)) return;
    if (flat) {
      // Where the picture of that size would lie: all of it, or the part that shows.
      Box b{x, y, x + sw, y + sh};
      if (sw <= 0 || sh <= 0 || ((sw > 8192 || sh > 8192) && !(Oversize(sw, sh) && !flipX && !flipY))) b = {};
      SDL_Rect part;
      int pw = 0, ph = 0;
      if (Oversize(sw, sh) && !flipX && !flipY)
        b = PictureCache::PartOf(src, sw, sh, x, y, w, h, part, pw, ph) ? Box{x, y, x + pw, y + ph} : Box{};
      PlaceFill(it, *flat, tint, b);
      return;
    }
    it.source = SpriteSource(src, tint, flipX, flipY);
    it.madeW = sw, it.madeH = sh;
    if (Oversize(sw, sh) && !flipX && !flipY) {
      const int x0 = x, y0 = y;
      std::shared_ptr<Picture> part = cache.SizedPart(src, sw, sh, x, y, w, h, tint);  // moves (x, y) to the part
      PlacePicture(it, std::move(part), x, y, kAnywhere);
      it.madeX = x - x0, it.madeY = y - y0;
      if (it.pic) it.whole = cache.Tinted(src, tint);
    } else {
      PlacePicture(it, cache.Sized(src, sw, sh, tint, flipX, flipY), x, y, kAnywhere);
    }
    diff.AddDamage(it.bounds);
  }

  // A flat sprite's pixel, tinted and premultiplied as PremultiplyTinted makes it, over the box.
  void PlaceFill(Item& it, uint32_t pixel, Color tint, Box b) {
    uint32_t a = Mul255(pixel >> 24, tint.a);
    it.premul = a == 0 ? 0 : Premul(a, Mul255((pixel >> 16) & 0xff, tint.r), Mul255((pixel >> 8) & 0xff, tint.g), Mul255(pixel & 0xff, tint.b));
    it.bounds = a == 0 ? Box{} : Intersect(b, {0, 0, w, h});
    it.opaque = a == 255 ? it.bounds : Box{};
    diff.AddDamage(it.bounds);
  }

  // --- Zooming ---

  // While two fingers are down and the camera's size changed within kZoomRest frames, the world's pictures and
  // texts are the ones already made, drawn at the new size by the compositor; once the gesture ends or rests
  // they are made again at their size, so the frame after a zoom is the frame a zoom always gave.
  static constexpr long long kZoomRest = 8;
  static constexpr uint8_t kZoomed = 0x5a;  // in a zoomed item's state: never the state of one made at its size
  float zoomSize = -1;
  long long zoomFrame = -(1 << 30);
  bool zooming = false, wasZooming = false;

  static uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
  }
  static uint64_t SpriteSource(const void* src, Color c, bool flipX, bool flipY) {
    uint64_t colour = (static_cast<uint64_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
    return Mix(Mix(reinterpret_cast<uintptr_t>(src), colour), (flipX ? 1 : 0) | (flipY ? 2 : 0));
  }
  static uint64_t TextSource(const std::string& t, bool bold, Color c) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char ch : t) h = (h ^ ch) * 0x100000001b3ull;
    uint64_t colour = (static_cast<uint64_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
    return Mix(Mix(h, colour), bold ? 3 : 4);
  }

  // The picture p, which shows the image of madeW x madeH pixels from (madeX, madeY) on, drawn with that image
  // stretched over sw x sh pixels at (x, y).
  void PlaceScaled(Item& it, std::shared_ptr<Picture> p, int madeW, int madeH, int madeX, int madeY, int x, int y, int sw, int sh) {
    it.kind = Kind::Scaled;
    if (!p || sw <= 0 || sh <= 0) {
      it.bounds = {};
      return;
    }
    it.pic = std::move(p);
    it.madeW = madeW, it.madeH = madeH, it.madeX = madeX, it.madeY = madeY;
    it.mapX = ScaleMap::Of(x, madeW, sw, madeX);
    it.mapY = ScaleMap::Of(y, madeH, sh, madeY);
    const Picture& pic = *it.pic;
    auto on = [&](Box b) {
      return Box{it.mapX.FirstAt(b.x0), it.mapY.FirstAt(b.y0), it.mapX.FirstAt(b.x1), it.mapY.FirstAt(b.y1)};
    };
    it.bounds = Intersect(on(pic.visible), {0, 0, w, h});
    it.opaque = pic.inner.Empty() ? Box{} : Intersect(on(pic.inner), it.bounds);
  }

  // A world sprite while zooming: the picture the last frame drew, when it still covers what shows, else the
  // sprite's own pixels in its colour; either drawn at the new size.
  void AddZoomedSprite(const void* key, SDL_Surface* src, SDL_FRect dst, Color tint, bool flipX, bool flipY) {
    int x = Round(dst.x), y = Round(dst.y), sw = Round(dst.w), sh = Round(dst.h);
    Item& it = diff.Begin(key, Kind::Scaled);
    StateWriter(diff.cur().state) << src << x << y << sw << sh << tint << flipX << flipY << kZoomed;
    if (diff.Settle(it)) return;
    it.source = SpriteSource(src, tint, flipX, flipY);
    const Item* old = diff.Previous();
    if (old && old->pic && old->source == it.source && old->madeW > 0 && old->madeH > 0 && sw > 0 && sh > 0) {
      ScaleMap mx = ScaleMap::Of(x, old->madeW, sw, old->madeX), my = ScaleMap::Of(y, old->madeH, sh, old->madeY);
      Box shows = Intersect({x, y, x + sw, y + sh}, {0, 0, w, h});
      if (mx.FirstAt(0) <= shows.x0 && mx.FirstAt(old->pic->w) >= shows.x1 && my.FirstAt(0) <= shows.y0 &&
          my.FirstAt(old->pic->h) >= shows.y1) {
        it.whole = old->whole;
        PlaceScaled(it, old->pic, old->madeW, old->madeH, old->madeX, old->madeY, x, y, sw, sh);
        diff.AddDamage(it.bounds);
        return;
      }
    }
    std::shared_ptr<Picture> whole = old && old->whole && old->source == it.source ? old->whole : cache.Tinted(src, tint, flipX, flipY);
    it.whole = whole;
    PlaceScaled(it, std::move(whole), src->w, src->h, 0, 0, x, y, sw, sh);
    diff.AddDamage(it.bounds);
  }

  // A text mesh while zooming: the last frame's picture of the same text drawn at the new size; a text that
  // changed is made at its size.
  void AddZoomedText(TextMesh* tm, int px, SDL_FPoint p) {
    Item& it = diff.Begin(tm, Kind::Scaled);
    StateWriter(diff.cur().state) << px << tm->bold << tm->anchor << tm->color << p.x << p.y << tm->text << kZoomed;
    if (diff.Settle(it)) return;
    uint64_t source = TextSource(tm->text, tm->bold, tm->color);
    const Item* old = diff.Previous();
    if (old && old->pic && old->source == source && old->madePx > 0) {
      const Picture& pic = *old->pic;
      float k = static_cast<float>(px) / static_cast<float>(old->madePx);
      int sw = Round(static_cast<float>(pic.w) * k), sh = Round(static_cast<float>(pic.h) * k);
      int col = static_cast<int>(tm->anchor) % 3, row = static_cast<int>(tm->anchor) / 3;
      float x = col == 0 ? p.x : col == 1 ? p.x - static_cast<float>(sw) / 2 : p.x - static_cast<float>(sw);
      float y = row == 0 ? p.y : row == 1 ? p.y - static_cast<float>(sh) / 2 : p.y - static_cast<float>(sh);
      it.source = source;
      it.madePx = old->madePx;
      PlaceScaled(it, old->pic, pic.w, pic.h, 0, 0, Round(x), Round(y), sw, sh);
      diff.AddDamage(it.bounds);
      return;
    }
    it.kind = Kind::Picture;
    MakeText(it, tm, px, p);
  }

  void MakeText(Item& it, TextMesh* tm, int px, SDL_FPoint p) {
    PlaceText(it, text.Picture(tm->text, px, tm->bold, 0, 1), {p.x, p.y, 0, 0}, tm->anchor, tm->color);
    if (it.pic) {
      it.source = TextSource(tm->text, tm->bold, tm->color);
      it.madePx = px;
      it.madeW = it.pic->w, it.madeH = it.pic->h;
    }
    diff.AddDamage(it.bounds);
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
    PlacePicture(it, cache.Tinted(t, c), Round(x), Round(y), kAnywhere);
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
    // A flat sprite is a fill, the same at any size.
    if (zooming && !cache.Uniform(static_cast<SDL_Surface*>(sp->texture)))
      AddZoomedSprite(sr, static_cast<SDL_Surface*>(sp->texture), dst, sr->color, sr->flipX, sr->flipY);
    else
      AddStretched(sr, static_cast<SDL_Surface*>(sp->texture), dst, sr->color, sr->flipX, sr->flipY);
  }

  void AddTextMesh(const Camera& cam, TextMesh* tm) {
    if (tm->text.empty() || tm->color.a == 0) return;
    Vec3 s = tm->gameObject()->lossyScale();
    int px = Round(tm->size * std::fabs(s.y) * cam.PixelsPerUnit());
    if (px < 4) return;
    SDL_FPoint p = ToScreen(cam, tm->gameObject()->position());
    if (zooming) return AddZoomedText(tm, px, p);
    Item& it = diff.Begin(tm, Kind::Picture);
    StateWriter(diff.cur().state) << px << tm->bold << tm->anchor << tm->color << p.x << p.y << tm->text;
    if (diff.Settle(it)) return;
    MakeText(it, tm, px, p);
  }

  void AddLine(const Camera& cam, LineRenderer* lr) {
    size_t n = lr->positions.size();
    if (n < 2) return;
    float ppu = cam.PixelsPerUnit();
    Frame& f = diff.cur();
    Item& it = diff.Begin(lr, Kind::Line);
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
    if (diff.Settle(it)) return;
    it.bounds = bounds;
    diff.AddDamage(it.bounds);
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
      Item& it = diff.Begin(img, Kind::Fill);
      StateWriter(diff.cur().state) << b << c;
      if (diff.Settle(it)) return;
      it.bounds = Intersect(b, {0, 0, w, h});
      it.premul = Premul(c.a, c.r, c.g, c.b);
      it.opaque = c.a == 255 ? it.bounds : Box{};
      diff.AddDamage(it.bounds);
      return;
    }
    if (img->cover && src->h > 0 && dst.h > 0) {
      // Grow the picture to cover the rectangle, then draw only the part inside it.
      float k = std::max(dst.w / src->w, dst.h / src->h);
      int sw = Round(src->w * k), sh = Round(src->h * k);
      int bw = Round(dst.w), bh = Round(dst.h), dx = Round(dst.x), dy = Round(dst.y);
      std::optional<uint32_t> flat = cache.Uniform(src);
      Item& it = diff.Begin(img, flat ? Kind::Fill : Kind::Picture);
      StateWriter(diff.cur().state) << src << sw << sh << bw << bh << dx << dy << c;
      if (diff.Settle(it)) return;
      int sx = (sw - bw) / 2, sy = (sh - bh) / 2;
      if (flat) {
        bool sized = sw > 0 && sh > 0 && sw <= 8192 && sh <= 8192;
        PlaceFill(it, *flat, c, sized ? Intersect({dx - sx, dy - sy, dx - sx + sw, dy - sy + sh}, {dx, dy, dx + bw, dy + bh}) : Box{});
        return;
      }
      PlacePicture(it, cache.Sized(src, sw, sh, c, false, false), dx - sx, dy - sy, {dx, dy, dx + bw, dy + bh});
      diff.AddDamage(it.bounds);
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
    Item& it = diff.Begin(txt, Kind::Picture);
    StateWriter(diff.cur().state) << px << txt->bold << wrap << txt->bestFit << box.x << box.y << box.w << box.h << txt->alignment
                             << txt->color << txt->text;
    if (diff.Settle(it)) return;
    if (txt->bestFit) {
      // One line, shrunk until it fits the width.
      wrap = 0;
      px = text.FitWidth(txt->text, px, txt->bold, box.w);
    }
    PlaceText(it, text.Picture(txt->text, px, txt->bold, wrap, col), box, txt->alignment, txt->color);
    diff.AddDamage(it.bounds);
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

  // --- Panels made ahead ---

  // The pictures of hidden canvases (a scene's panels, alerts and dialogs) are made on idle frames, one canvas a
  // frame, and held while the canvas lives, so the frame that first shows one finds its pictures made. Its texts
  // as they stand then are made too, and the fonts of every text it holds are opened.
  std::map<uint64_t, std::vector<std::shared_ptr<Picture>>> held;
  std::vector<uint64_t> toPrepare;
  long long nextScan = 0;
  static constexpr long long kScanEvery = 30;

  void FindHidden(GameObject* o, bool shown) {
    if (o->IsDestroyed()) return;
    shown = shown && o->activeSelf();
    if (!shown && !held.count(o->Id()) && std::find(toPrepare.begin(), toPrepare.end(), o->Id()) == toPrepare.end())
      for (const auto& c : o->Components())
        if (roles_.Of(c.get()) & kCanvas) {
          toPrepare.push_back(o->Id());
          break;
        }
    for (size_t i = 0; i < o->ChildCount(); ++i) FindHidden(o->Child(i), shown);
  }

  // One idle frame's share: what the scene holds is looked over now and then, and one hidden canvas is made.
  void PrepareAhead(Engine& engine) {
    long long now = engine.frameCount();
    if (now >= nextScan) {
      nextScan = now + kScanEvery;
      std::erase_if(held, [&](const auto& e) { return engine.ObjectById(e.first) == nullptr; });
      for (size_t i = 0; i < engine.RootCount(); ++i) FindHidden(engine.Root(i), true);
    }
    while (!toPrepare.empty()) {
      uint64_t id = toPrepare.back();
      toPrepare.pop_back();
      GameObject* o = engine.ObjectById(id);
      if (!o || o->activeInHierarchy()) continue;
      Canvas* canvas = o->GetComponent<Canvas>();
      if (!canvas) continue;
      std::vector<std::shared_ptr<Picture>>& keep = held[id];
      PrepareTree(o, canvas->ScaleFactor(), keep);
      return;
    }
  }

  // The pictures AddUiTree would make for o and its children, all of them, shown or not.
  void PrepareTree(GameObject* o, float scale, std::vector<std::shared_ptr<Picture>>& keep) {
    if (o->IsDestroyed()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    Image* img = o->GetComponent<Image>();
    Text* txt = o->GetComponent<Text>();
    if (rt && img && img->sprite && img->sprite->texture && img->color.a > 0) {
      auto* src = static_cast<SDL_Surface*>(img->sprite->texture);
      SDL_FRect dst = ToSdl(rt->ScreenRect());
      std::shared_ptr<Picture> p;
      if (cache.Uniform(src)) {
        // A fill: nothing to make.
      } else if (img->cover && src->h > 0 && dst.h > 0) {
        float k = std::max(dst.w / src->w, dst.h / src->h);
        p = cache.Sized(src, Round(src->w * k), Round(src->h * k), img->color, false, false);
      } else {
        if (img->preserveAspect && src->h > 0) {
          float aspect = static_cast<float>(src->w) / src->h;
          float fw = dst.w, fh = dst.h;
          if (fw / fh > aspect) fw = fh * aspect; else fh = fw / aspect;
          dst = {dst.x + (dst.w - fw) / 2, dst.y + (dst.h - fh) / 2, fw, fh};
        }
        int sw = Round(dst.w), sh = Round(dst.h);
        if (!Oversize(sw, sh)) p = cache.Sized(src, sw, sh, img->color, false, false);
      }
      if (p) keep.push_back(std::move(p));
    }
    if (rt && txt) {
      int px = Round(txt->fontSize * scale * std::fabs(o->lossyScale().y));
      if (px >= 4) {
        text.Font(px, txt->bold);
        if (!txt->text.empty() && txt->color.a > 0) {
          SDL_FRect box = ToSdl(rt->ScreenRect());
          int wrap = txt->wrap ? std::max(1, static_cast<int>(box.w)) : 0;
          if (txt->bestFit) {
            wrap = 0;
            px = text.FitWidth(txt->text, px, txt->bold, box.w);
          }
          SDL_Surface* t = text.Picture(txt->text, px, txt->bold, wrap, static_cast<int>(txt->alignment) % 3);
          if (auto p = cache.Tinted(t, txt->color)) keep.push_back(std::move(p));
        }
      }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) PrepareTree(o->Child(i), scale, keep);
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
    const Camera& cam = engine.mainCamera();
    const Color bg = cam.backgroundColor;
    diff.BeginFrame(w, h, textures == texturesDrawn);
    if (cam.orthographicSize != zoomSize) {
      zoomSize = cam.orthographicSize;
      zoomFrame = engine.frameCount();
    }
    zooming = engine.input().FingersDown() >= 2 && engine.frameCount() - zoomFrame < kZoomRest;
    diff.cur().background = (255u << 24) | (static_cast<uint32_t>(bg.r) << 16) | (static_cast<uint32_t>(bg.g) << 8) | bg.b;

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

    diff.DamageUnmatched();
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
    return true;
  }();
  return ok;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, const std::string& fontPath) {
  InitLibraries();
#if defined(__GLIBC__)
  // Pictures are large and come and go with zooms and scenes. With a fixed threshold each one of 256 KB or more
  // is a mapping of its own that goes back to the system when it is freed; glibc would otherwise raise the
  // threshold at the first such free and keep every later picture in a heap that does not shrink.
  static const bool mapped = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
  (void)mapped;
#endif
  auto impl = std::make_unique<Impl>(fontPath);
  impl->w = width;
  impl->h = height;
  impl->surface = NewSurface(width, height);
  impl->cache.SetScreenBytes(static_cast<size_t>(width) * height * 4);
  if (!impl->surface) Log::Error(std::string("renderer: cannot make an offscreen picture: ") + SDL_GetError());
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::width() const { return impl_->w; }
int Renderer::height() const { return impl_->h; }
bool Renderer::HasFont() const { return impl_->text.Font(24, false) != nullptr; }
const void* Renderer::Pixels() const { return impl_->surface ? impl_->surface->pixels : nullptr; }
int Renderer::Pitch() const { return impl_->surface ? impl_->surface->pitch : 0; }
void Renderer::Invalidate() { impl_->invalid = true; }
const Renderer::Stats& Renderer::LastStats() const { return impl_->stats; }

Renderer::Memory Renderer::HeldMemory() const {
  PictureCache::Sizes z = impl_->cache.Bytes();
  Memory m;
  m.screen = impl_->surface ? static_cast<size_t>(impl_->surface->pitch) * impl_->surface->h : 0;
  m.texts = z.texts, m.sized = z.sized, m.parts = z.parts, m.tinted = z.tinted;
  return m;
}

void Renderer::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open address " + url + ": " + SDL_GetError());
}

const std::vector<PixelRect>& Renderer::Draw(Engine& engine) {
  Impl& m = *impl_;
  m.damageOut.clear();
  m.stats = {};
  if (!m.surface) return m.damageOut;
  m.cache.Tick();
  const long long made = m.cache.made();
  m.List(engine);
  m.stats.picturesMade = static_cast<int>(m.cache.made() - made);
  Frame& f = m.diff.cur();
  m.stats.drawables = static_cast<int>(f.items.size());
  const Box screen{0, 0, m.w, m.h};
  bool full = m.invalid || m.texturesDrawn != m.textures || f.background != m.diff.last().background;
  std::vector<Box>& damage = m.diff.damage();
  if (!full && damage.empty()) {
    // Nothing that is drawn changed: the picture stands, and the frame's time makes a hidden panel ahead.
    m.diff.EndFrame();
    m.PrepareAhead(engine);
    m.stats.madeAhead = static_cast<int>(m.cache.made() - made) - m.stats.picturesMade;
    // A still screen lets go of what it no longer shows too.
    if (m.cache.frame() % 60 == 0) m.cache.EvictAll(120);
    return m.damageOut;
  }
  long long area = 0;
  if (!full) {
    m.diff.MergeDamage();
    for (const Box& b : damage) area += b.Area();
    full = area * 10 > screen.Area() * 7;  // most of the screen: one pass is cheaper than many
  }
  if (full) damage.assign(1, screen);
  const kernels::Set& k = kernels::Active();
  m.compositor.BeginFrame();
  for (const Box& b : damage) {
    m.compositor.Draw(m.surface, f, b, k);
    m.damageOut.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  }
  m.stats.pixelsDrawn = m.compositor.pixelsDrawn();
  m.stats.full = full;
  m.invalid = false;
  m.texturesDrawn = m.textures;
  m.diff.EndFrame();
  // The frame after a zoom has made every picture at its size again: those of the sizes it passed go now.
  if (m.wasZooming && !m.zooming) {
    m.cache.EvictAll(0);
#if defined(__GLIBC__)
    // The smaller pictures of those sizes lay in the heap: its free pages go back to the system too.
    malloc_trim(0);
#endif
  }
  m.wasZooming = m.zooming;
  if (m.cache.frame() % 60 == 0) m.cache.EvictAll(120);
  m.cache.KeepToBudget();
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
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  bool ok = WritePng(file, px.data(), impl_->w, impl_->h, error);
  if (!ok) Log::Error("screenshot: cannot write " + file.string() + ": " + error);
  return ok;
}

bool Renderer::LoadSprite(Sprite& sprite, const std::filesystem::path& file) {
  std::string error;
  SDL_Surface* s = ReadPng(file, error);
  if (!s) {
    Log::Error("sprite: cannot read " + file.string() + ": " + error);
    return false;
  }
  sprite.width = s->w;
  sprite.height = s->h;
  sprite.texture = s;
  ++impl_->textures;
  return true;
}

void Renderer::MakeSolid(Sprite& sprite, Color c) {
  SDL_Surface* s = NewSurface(std::max(1, sprite.width), std::max(1, sprite.height));
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  sprite.texture = s;
  ++impl_->textures;
}

void Renderer::FreeSprite(Sprite& sprite) {
  auto* s = static_cast<SDL_Surface*>(sprite.texture);
  if (!s) return;
  impl_->cache.Forget(s);
  FreeSurface(s);
  sprite.texture = nullptr;
  ++impl_->textures;
}

Vec2 Renderer::MeasureText(const std::string& text, int pixelHeight, bool bold) {
  return impl_->text.Measure(text, pixelHeight, bold);
}

}  // namespace eng