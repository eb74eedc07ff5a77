// SDL2's software renderer drawing what our renderer draws: the same placements, colours and orders, each
// frame whole, with textures made once as a game would keep them.
#include "engine/SdlPeerRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UI.h"

namespace eng {

// Keeps everything a frame needs between calls: a software renderer bound to one ARGB surface, and
// caches of fonts, sprite textures and text textures that fill on first use and stay until
// destruction. Draw walks the scene and sends sprites and texts through Copy, lines through
// Segment and canvases through UiTree. Coordinates handed to these helpers are pixels from the top
// left, so callers flip y first.
struct SdlPeerRenderer::Impl {
  SDL_Surface* target = nullptr;
  SDL_Renderer* r = nullptr;
  int w = 0, h = 0;
  std::string fontPath;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::map<void*, SDL_Texture*> sprites;
  std::map<std::tuple<std::string, int, bool>, SDL_Texture*> texts;
  std::vector<SDL_Vertex> verts;

  // Textures belong to the renderer and the renderer draws into the surface, so they go in that
  // order: textures, renderer, surface.
  ~Impl() {
    for (auto& [k, t] : sprites) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts) SDL_DestroyTexture(t);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (r) SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
  }

  // Keyed by the surface's address, so sprites sharing a surface share one texture. A failed
  // creation is stored as null too and is not tried again.
  SDL_Texture* SpriteTexture(void* surface) {
    if (auto it = sprites.find(surface); it != sprites.end()) return it->second;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, static_cast<SDL_Surface*>(surface));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return sprites[surface] = t;
  }

  // Colour is no part of the key: the glyphs are rendered white and Copy tints them, so a text
  // that only changes colour reuses its texture. tw and th are written only when there is a
  // texture, so the caller sets them beforehand.
  SDL_Texture* TextTexture(const std::string& text, int px, bool bold, int& tw, int& th) {
    auto key = std::make_tuple(text, px, bold);
    SDL_Texture* t = nullptr;
    if (auto it = texts.find(key); it != texts.end()) {
      t = it->second;
    } else {
      auto fk = std::make_pair(px, bold);
      // The size is clamped only on opening while the key keeps the requested one: 2 and 3 pixels
      // get an entry each, both opened at 4.
      if (!fonts.count(fk)) fonts[fk] = TTF_OpenFont(fontPath.c_str(), std::clamp(px, 4, 400));
      if (TTF_Font* f = fonts[fk]) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
          t = SDL_CreateTextureFromSurface(r, s);
          SDL_FreeSurface(s);
        }
      }
      texts[key] = t;
    }
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    return t;
  }

  // The modulation stays on the texture after the copy, and one texture may serve several objects,
  // so both colour and alpha are set before every copy.
  void Copy(SDL_Texture* t, SDL_FRect dst, Color c) {
    if (!t) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyF(r, t, nullptr, &dst);
  }

  // x and y are the centre of the text: a 100 by 20 texture at (200, 50) is copied to (150, 40).
  void Text(const std::string& text, int px, bool bold, float x, float y, Color c) {
    int tw = 0, th = 0;
    SDL_Texture* t = TextTexture(text, px, bold, tw, th);
    Copy(t, {x - tw / 2.0f, y - th / 2.0f, static_cast<float>(tw), static_cast<float>(th)}, c);
  }

  static SDL_Vertex V(float x, float y, Color c) { return {{x, y}, {c.r, c.g, c.b, c.a}, {0, 0}}; }

  void Segment(SDL_FPoint a, SDL_FPoint b, float ra, float rb, Color ca, Color cb, bool round) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A segment with practically no length gets the direction (1, 0), which avoids a division by
    // zero.
    if (len < 1e-4f) dx = 1, dy = 0; else dx /= len, dy /= len;
    float nx = -dy, ny = dx;
    verts.clear();
    SDL_Vertex q[4] = {V(a.x + nx * ra, a.y + ny * ra, ca), V(a.x - nx * ra, a.y - ny * ra, ca), V(b.x - nx * rb, b.y - ny * rb, cb),
                       V(b.x + nx * rb, b.y + ny * rb, cb)};
    // Two triangles sharing the diagonal from q[0] to q[2] fill the quad, whose half width runs
    // from ra at a to rb at b.
    for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back(q[i]);
    if (round) {
      // Half discs of eight slices at both ends.
      for (int end = 0; end < 2; ++end) {
        SDL_FPoint c = end ? b : a;
        float rad = end ? rb : ra, base = std::atan2(end ? ny : -ny, end ? nx : -nx);
        Color col = end ? cb : ca;
        for (int k = 0; k < 8; ++k) {
          float t0 = base + std::numbers::pi_v<float> * k / 8, t1 = base + std::numbers::pi_v<float> * (k + 1) / 8;
          verts.push_back(V(c.x, c.y, col));
          verts.push_back(V(c.x + std::cos(t0) * rad, c.y + std::sin(t0) * rad, col));
          verts.push_back(V(c.x + std::cos(t1) * rad, c.y + std::sin(t1) * rad, col));
        }
      }
    }
    // Without an index list every three vertices form one triangle: 6 for the quad, and 48 more
    // when round.
    SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
  }

  // Parents are drawn before their children, so children cover them. An inactive or destroyed
  // object hides its whole subtree; one without a RectTransform draws nothing itself, but its
  // children are still visited.
  void UiTree(GameObject* o, float scale) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) {
      Rect sr = rt->ScreenRect();
      // ScreenRect counts y from the bottom, SDL from the top: with h 720, a rectangle at y 100
      // and 50 high starts at 570.
      SDL_FRect dst{sr.x, static_cast<float>(h) - sr.y - sr.h, sr.w, sr.h};
      if (auto* img = o->GetComponent<Image>(); img && img->enabled && img->color.a > 0) {
        if (img->sprite && img->sprite->texture) {
          Copy(SpriteTexture(img->sprite->texture), dst, img->color);
        } else {
          SDL_SetRenderDrawColor(r, img->color.r, img->color.g, img->color.b, img->color.a);
          SDL_RenderFillRectF(r, &dst);
        }
      }
      // Drawn after the image so it lies on top. The type needs eng:: because the member function
      // Text hides it here.
      if (auto* txt = o->GetComponent<eng::Text>(); txt && txt->enabled && txt->color.a > 0 && !txt->text.empty())
        Text(txt->text, static_cast<int>(std::lround(txt->fontSize * scale)), txt->bold, dst.x + dst.w / 2, dst.y + dst.h / 2, txt->color);
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) UiTree(o->Child(i), scale);
  }
};

SdlPeerRenderer::SdlPeerRenderer(int width, int height, const std::string& fontPath) : impl_(std::make_unique<Impl>()) {
  if (TTF_WasInit() == 0) TTF_Init();
  impl_->w = width, impl_->h = height, impl_->fontPath = fontPath;
  impl_->target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl_->target) impl_->r = SDL_CreateSoftwareRenderer(impl_->target);
  // Applies to fills and untextured triangles; textures carry a blend mode of their own.
  if (impl_->r) SDL_SetRenderDrawBlendMode(impl_->r, SDL_BLENDMODE_BLEND);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
SdlPeerRenderer::~SdlPeerRenderer() = default;

bool SdlPeerRenderer::Draw(Engine& engine) {
  Impl& m = *impl_;
  if (!m.r) return false;
  const Camera& cam = engine.mainCamera();
  SDL_SetRenderDrawColor(m.r, cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 255);
  SDL_RenderClear(m.r);
  std::vector<Drawable*> world;
  std::vector<Canvas*> canvases;
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    for (auto* d : engine.Root(i)->GetComponentsInChildren<Drawable>())
      if (d->enabled && !d->gameObject()->IsDestroyed()) world.push_back(d);
    for (auto* c : engine.Root(i)->GetComponentsInChildren<Canvas>())
      if (c->enabled) canvases.push_back(c);
  }
  // Equal sorting orders fall back to drawSeq: (order 1, seq 9), (2, 3), (1, 4) are drawn as seq
  // 4, 9, 3.
  std::stable_sort(world.begin(), world.end(), [](Drawable* a, Drawable* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->drawSeq() < b->drawSeq();
  });
  float ppu = cam.PixelsPerUnit();
  auto screen = [&](Vec3 wp) {
    Vec3 s = cam.WorldToScreenPoint(wp);
    return SDL_FPoint{s.x, static_cast<float>(m.h) - s.y};
  };
  for (auto* d : world) {
    if (auto* sr = dynamic_cast<SpriteRenderer*>(d)) {
      if (!sr->sprite || !sr->sprite->texture || sr->color.a == 0) continue;
      Rect wb = sr->WorldBounds();
      SDL_FPoint c = screen({wb.x + wb.w / 2, wb.y + wb.h / 2});
      m.Copy(m.SpriteTexture(sr->sprite->texture), {c.x - wb.w * ppu / 2, c.y - wb.h * ppu / 2, wb.w * ppu, wb.h * ppu}, sr->color);
    } else if (auto* tm = dynamic_cast<TextMesh*>(d)) {
      if (tm->text.empty() || tm->color.a == 0) continue;
      SDL_FPoint p = screen(tm->gameObject()->position());
      // Size, scale and pixels per unit multiply to the pixel height: 0.5 * 2 * 40 gives 40. The
      // absolute value keeps it positive for an object flipped by a negative scale.
      m.Text(tm->text, static_cast<int>(std::lround(tm->size * std::fabs(tm->gameObject()->lossyScale().y) * ppu)), tm->bold, p.x, p.y,
             tm->color);
    } else if (auto* lr = dynamic_cast<LineRenderer*>(d)) {
      // Written as i + 1 < size because size() - 1 would wrap round on an empty list; fewer than
      // two points draw nothing.
      for (size_t i = 0; i + 1 < lr->positions.size(); ++i)
        m.Segment(screen(lr->positions[i]), screen(lr->positions[i + 1]), lr->startWidth * ppu / 2, lr->endWidth * ppu / 2,
                  lr->startColor, lr->endColor, lr->numCapVertices > 0);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto* c : canvases) m.UiTree(c->gameObject(), c->ScaleFactor());
  // SDL may queue drawing commands; flushing runs them now, so the frame's work is finished before
  // Draw returns.
  SDL_RenderFlush(m.r);
  return true;
}

}  // namespace eng
