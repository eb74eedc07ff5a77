// Drawing through SDL's renderer: world drawables by sorting order through the main camera, then canvases.
// Text comes from SDL2_ttf, rendered white once per text and size and tinted when drawn.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"

namespace eng {

struct Renderer::Impl {
  SDL_Renderer* r = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen target
  SDL_Texture* target = nullptr;   // window target
  bool ownsRenderer = false;
  int w = 0, h = 0;
  std::string fontPath;
  bool fontOk = true;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  struct CachedText {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long long usedAt = 0;
  };
  std::map<std::tuple<std::string, int, bool, int, int>, CachedText> texts;
  // Software scaling per draw is slow: sprites keep their pixels, and each size they are drawn at is made once.
  std::map<SDL_Texture*, SDL_Surface*> spritePixels;
  struct Scaled {
    SDL_Texture* tex = nullptr;
    long long usedAt = 0;
  };
  std::map<std::tuple<SDL_Texture*, int, int>, Scaled> scaled;
  long long frame = 0;

  ~Impl() {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : scaled) SDL_DestroyTexture(t.tex);
    for (auto& [k, p] : spritePixels) SDL_FreeSurface(p);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (target) SDL_DestroyTexture(target);
    if (ownsRenderer && r) SDL_DestroyRenderer(r);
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

  // A white text texture; wrapWidth 0 draws one line. align: 0 left, 1 centre, 2 right.
  CachedText* TextTexture(const std::string& text, int px, bool bold, int wrapWidth, int align) {
    if (text.empty()) return nullptr;
    auto key = std::make_tuple(text, px, bold, wrapWidth, align);
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.usedAt = frame;
      return &it->second;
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
    if (!s) return nullptr;
    CachedText ct;
    ct.tex = SDL_CreateTextureFromSurface(r, s);
    ct.w = s->w;
    ct.h = s->h;
    ct.usedAt = frame;
    SDL_FreeSurface(s);
    if (!ct.tex) return nullptr;
    SDL_SetTextureBlendMode(ct.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(ct.tex, SDL_ScaleModeLinear);
    return &(texts[key] = ct);
  }

  // The sprite's texture at an exact pixel size, scaled once with linear filtering, so that the window and the
  // headless driver show the same pixels.
  SDL_Texture* ScaledTexture(SDL_Texture* src, int w, int h) {
    auto px = spritePixels.find(src);
    if (px == spritePixels.end() || w <= 0 || h <= 0 || w > 4096 || h > 4096) return src;
    if (px->second->w == w && px->second->h == h) return src;
    auto key = std::make_tuple(src, w, h);
    if (auto it = scaled.find(key); it != scaled.end()) {
      it->second.usedAt = frame;
      return it->second.tex;
    }
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, px->second->format->format);
    if (!dst) return src;
    SDL_SetSurfaceBlendMode(px->second, SDL_BLENDMODE_NONE);
    SDL_SoftStretchLinear(px->second, nullptr, dst, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, dst);
    SDL_FreeSurface(dst);
    if (!t) return src;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    scaled[key] = {t, frame};
    return t;
  }

  void ForgetSprite(SDL_Texture* t) {
    for (auto it = scaled.begin(); it != scaled.end();) {
      if (std::get<0>(it->first) == t) {
        SDL_DestroyTexture(it->second.tex);
        it = scaled.erase(it);
      } else {
        ++it;
      }
    }
    if (auto it = spritePixels.find(t); it != spritePixels.end()) {
      SDL_FreeSurface(it->second);
      spritePixels.erase(it);
    }
  }

  void EvictTexts() {
    for (auto it = scaled.begin(); it != scaled.end();) {
      if (frame - it->second.usedAt > 120) {
        SDL_DestroyTexture(it->second.tex);
        it = scaled.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.usedAt > 120) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
  }

  // Places a text texture in a box (SDL coordinates) by anchor.
  void DrawTextIn(CachedText* t, SDL_FRect box, TextAnchor a, Color c) {
    if (!t) return;
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - t->w) / 2 : box.x + box.w - t->w;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - t->h) / 2 : box.y + box.h - t->h;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)};
    Tint(t->tex, c);
    SDL_RenderCopyF(r, t->tex, nullptr, &dst);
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
    SDL_FRect snapped{std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    auto* tex = ScaledTexture(static_cast<SDL_Texture*>(sp->texture), static_cast<int>(snapped.w), static_cast<int>(snapped.h));
    if (tex != sp->texture) dst = snapped;
    Tint(tex, sr->color);
    int flip = (sr->flipX ? SDL_FLIP_HORIZONTAL : 0) | (sr->flipY ? SDL_FLIP_VERTICAL : 0);
    // The software renderer's flipping path copies through temporary surfaces: only flipped sprites take it.
    if (flip)
      SDL_RenderCopyExF(r, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopyF(r, tex, nullptr, &dst);
  }

  void DrawTextMesh(const Camera& cam, TextMesh* tm) {
    if (tm->text.empty() || tm->color.a == 0) return;
    Vec3 s = tm->gameObject()->lossyScale();
    int px = static_cast<int>(std::lround(tm->size * std::fabs(s.y) * cam.PixelsPerUnit()));
    if (px < 4) return;
    CachedText* t = TextTexture(tm->text, px, tm->bold, 0, 1);
    SDL_FPoint p = ToScreen(cam, tm->gameObject()->position());
    DrawTextIn(t, {p.x, p.y, 0, 0}, tm->anchor, tm->color);
  }

  static SDL_Vertex V(SDL_FPoint p, Color c) {
    return SDL_Vertex{p, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0, 0}};
  }

  void Disc(std::vector<SDL_Vertex>& v, SDL_FPoint c, float radius, Color col, int segments) {
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * std::numbers::pi_v<float> * i / segments, a1 = 2 * std::numbers::pi_v<float> * (i + 1) / segments;
      v.push_back(V(c, col));
      v.push_back(V({c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)}, col));
      v.push_back(V({c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, col));
    }
  }

  void DrawLine(const Camera& cam, LineRenderer* lr) {
    size_t n = lr->positions.size();
    if (n < 2) return;
    float ppu = cam.PixelsPerUnit();
    std::vector<SDL_FPoint> pts;
    for (auto& p : lr->positions) {
      Vec3 w = lr->useWorldSpace ? p : lr->gameObject()->position() + p;
      pts.push_back(ToScreen(cam, w));
    }
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
      along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    float total = along.back() > 0 ? along.back() : 1;
    std::vector<SDL_Vertex> v;
    auto at = [&](size_t i, Color& c, float& halfW) {
      float t = along[i] / total;
      c = LerpColor(lr->startColor, lr->endColor, t);
      halfW = Lerp(lr->startWidth, lr->endWidth, t) * ppu / 2;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
      SDL_FPoint a = pts[i], b = pts[i + 1];
      float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      if (len <= 0) continue;
      float nx = -dy / len, ny = dx / len;
      Color ca, cb;
      float wa, wb;
      at(i, ca, wa);
      at(i + 1, cb, wb);
      SDL_FPoint a0{a.x + nx * wa, a.y + ny * wa}, a1{a.x - nx * wa, a.y - ny * wa};
      SDL_FPoint b0{b.x + nx * wb, b.y + ny * wb}, b1{b.x - nx * wb, b.y - ny * wb};
      v.insert(v.end(), {V(a0, ca), V(a1, ca), V(b0, cb), V(b0, cb), V(a1, ca), V(b1, cb)});
    }
    if (lr->numCapVertices > 0) {
      int seg = std::max(8, lr->numCapVertices * 4);
      Color c;
      float hw;
      at(0, c, hw);
      Disc(v, pts.front(), hw, c, seg);
      at(n - 1, c, hw);
      Disc(v, pts.back(), hw, c, seg);
    }
    if (!v.empty()) SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
  }

  // --- Canvases ---

  SDL_FRect ToSdl(Rect sr) const { return {sr.x, static_cast<float>(h) - sr.y - sr.h, sr.w, sr.h}; }

  void DrawUiTree(GameObject* o, float scale) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    auto* rt = o->GetComponent<RectTransform>();
    if (rt) {
      Rect sr = rt->ScreenRect();
      if (auto* img = o->GetComponent<Image>(); img && img->enabled && img->color.a > 0) {
        Color c = img->color;
        if (auto* b = o->GetComponent<Button>(); b && b->pressed && b->interactable) c = c * b->pressedTint;
        SDL_FRect dst = ToSdl(sr);
        if (img->sprite && img->sprite->texture) {
          if (img->preserveAspect && img->sprite->height > 0) {
            float aspect = static_cast<float>(img->sprite->width) / img->sprite->height;
            float w = dst.w, hh = dst.h;
            if (w / hh > aspect) w = hh * aspect; else hh = w / aspect;
            dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - hh) / 2, w, hh};
          }
          if (img->cover && img->sprite->height > 0 && dst.h > 0) {
            // Grow the picture to cover the rectangle, then draw only the part inside it.
            float k = std::max(dst.w / img->sprite->width, dst.h / img->sprite->height);
            int sw = static_cast<int>(std::round(img->sprite->width * k)), sh = static_cast<int>(std::round(img->sprite->height * k));
            auto* tex = ScaledTexture(static_cast<SDL_Texture*>(img->sprite->texture), sw, sh);
            bool exact = tex != img->sprite->texture || (sw == img->sprite->width && sh == img->sprite->height);
            SDL_Rect src{(sw - static_cast<int>(std::round(dst.w))) / 2, (sh - static_cast<int>(std::round(dst.h))) / 2,
                         static_cast<int>(std::round(dst.w)), static_cast<int>(std::round(dst.h))};
            SDL_FRect d{std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
            Tint(tex, c);
            SDL_RenderCopyF(r, tex, exact ? &src : nullptr, exact ? &d : &dst);
          } else {
            SDL_FRect snapped{std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
            auto* tex = ScaledTexture(static_cast<SDL_Texture*>(img->sprite->texture), static_cast<int>(snapped.w), static_cast<int>(snapped.h));
            if (tex != img->sprite->texture) dst = snapped;
            Tint(tex, c);
            SDL_RenderCopyF(r, tex, nullptr, &dst);
          }
        } else {
          SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
          SDL_RenderFillRectF(r, &dst);
        }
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
            while (px > 10) {
              TTF_Font* f = Font(px, txt->bold);
              int tw = 0, th = 0;
              if (!f || TTF_SizeUTF8(f, txt->text.c_str(), &tw, &th) != 0 || tw <= box.w) break;
              px = std::max(10, static_cast<int>(px * box.w / tw));
              if (Font(px, txt->bold) && TTF_SizeUTF8(Font(px, txt->bold), txt->text.c_str(), &tw, &th) == 0 && tw > box.w) --px;
            }
          }
          DrawTextIn(TextTexture(txt->text, px, txt->bold, wrap, col), box, txt->alignment, txt->color);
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
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl->surface) impl->r = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->r) Log::Error(std::string("renderer: cannot make an offscreen surface: ") + SDL_GetError());
  impl->ownsRenderer = true;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateOnSdlRenderer(void* sdlRenderer, int width, int height, const std::string& fontPath) {
  InitLibraries();
  auto impl = std::make_unique<Impl>();
  impl->w = width;
  impl->h = height;
  impl->fontPath = fontPath;
  impl->r = static_cast<SDL_Renderer*>(sdlRenderer);
  impl->target = SDL_CreateTexture(impl->r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!impl->target) Log::Error(std::string("renderer: cannot make the screen texture: ") + SDL_GetError());
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::width() const { return impl_->w; }
int Renderer::height() const { return impl_->h; }
bool Renderer::HasFont() const { return impl_->Font(24, false) != nullptr; }
void* Renderer::TargetTexture() const { return impl_->target; }

void Renderer::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("cannot open address " + url + ": " + SDL_GetError());
}

void Renderer::Draw(Engine& engine) {
  Impl& m = *impl_;
  if (!m.r) return;
  ++m.frame;
  if (m.target) SDL_SetRenderTarget(m.r, m.target);
  const Camera& cam = engine.mainCamera();
  SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.r, cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 255);
  SDL_RenderClear(m.r);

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
  if (m.target) SDL_SetRenderTarget(m.r, nullptr);
  m.EvictTexts();
}

std::vector<uint8_t> Renderer::ReadPixels() {
  Impl& m = *impl_;
  std::vector<uint8_t> px(static_cast<size_t>(m.w) * m.h * 4);
  if (!m.r) return px;
  if (m.target) SDL_SetRenderTarget(m.r, m.target);
  SDL_RenderReadPixels(m.r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), m.w * 4);
  if (m.target) SDL_SetRenderTarget(m.r, nullptr);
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
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s) {
    Log::Error("sprite: cannot read " + file.string() + ": " + IMG_GetError());
    return false;
  }
  sprite.width = s->w;
  sprite.height = s->h;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return false;
  SDL_Texture* t = impl_->r ? SDL_CreateTextureFromSurface(impl_->r, argb) : nullptr;
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    impl_->spritePixels[t] = argb;
  } else {
    SDL_FreeSurface(argb);
  }
  sprite.texture = t;
  return true;
}

void Renderer::MakeSolid(Sprite& sprite, Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, sprite.width), std::max(1, sprite.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  SDL_Texture* t = impl_->r ? SDL_CreateTextureFromSurface(impl_->r, s) : nullptr;
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  sprite.texture = t;
}

void Renderer::FreeSprite(Sprite& sprite) {
  if (sprite.texture) impl_->ForgetSprite(static_cast<SDL_Texture*>(sprite.texture));
  if (sprite.texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(sprite.texture));
  sprite.texture = nullptr;
}

Vec2 Renderer::MeasureText(const std::string& text, int pixelHeight, bool bold) {
  TTF_Font* f = impl_->Font(pixelHeight, bold);
  int w = 0, h = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
