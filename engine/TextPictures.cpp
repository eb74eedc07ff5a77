// Fonts and rendered texts.
#include "engine/TextPictures.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Picture.h"

namespace eng::render {

// TTF_CloseFont needs SDL_ttf still running, so this object must be destroyed before TTF_Quit.
TextPictures::~TextPictures() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

// The clamp comes before the lookup, so heights 2 and 4 share one entry. A failed open is not
// stored, so the next call tries again, but without a second error line.
TTF_Font* TextPictures::Font(int px, bool bold) {
  px = std::clamp(px, 4, 400);
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string path = fontPath_;
  if (bold) {
    // "a.ttf" becomes "a-Bold.ttf". If that file does not open, or the path has no ".ttf", the
    // regular face is stored under the bold key.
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
  if (!f && fontOk_) {
    Log::Error("font: cannot open " + path + ": " + TTF_GetError());
    fontOk_ = false;
  }
  if (f) fonts_[key] = f;
  return f;
}

SDL_Surface* TextPictures::Picture(const std::string& text, int px, bool bold, int wrapWidth, int align) {
  if (text.empty()) return nullptr;
  auto key = std::make_tuple(text, px, bold, wrapWidth, align);
  if (SDL_Surface* s = cache_.FindText(key)) return s;
  TTF_Font* f = Font(px, bold);
  if (!f) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s;
  if (wrapWidth > 0) {
    // Alignment is a setting of the shared font, so it is set before each wrapped render.
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  } else {
    s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  }
  s = ToArgb(s);
  if (!s) return nullptr;
  cache_.AddText(key, s);
  return s;
}

Vec2 TextPictures::Measure(const std::string& text, int px, bool bold) {
  TTF_Font* f = Font(px, bold);
  int w = 0, h = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Each round scales px by width / tw and takes off at least 1, so the loop ends. Text 300 wide at
// px 40 for width 200 tries 26 next, then measures again. At 10 it stops even if the text is still
// too wide.
int TextPictures::FitWidth(const std::string& text, int px, bool bold, float width) {
  int tw = 0, th = 0;
  while (px > 10 && Font(px, bold) && TTF_SizeUTF8(Font(px, bold), text.c_str(), &tw, &th) == 0 && tw > width)
    px = std::max(10, std::min(px - 1, static_cast<int>(px * width / tw)));
  return px;
}

}  // namespace eng::render
