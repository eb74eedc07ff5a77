// SDL2 window, event pump and presentation; the scene is drawn into a texture of the virtual size first.
#include "engine/WindowDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/FrameStats.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

// Opens an SDL window, runs the engine's frames in it and shows the offscreen picture letterboxed,
// with SDL mouse and finger events queued as engine pointer events. Fit gives the placement that
// both the drawing and ToVirtual use, so a touch lands on the picture point seen under it. A turn
// of the loop refreshes that placement, takes events, steps, renders, uploads what changed and
// waits out the frame. The engine lives in an inner scope, so it is gone before the SDL objects
// are destroyed.
std::filesystem::path UserDataFolder() {
  char* p = SDL_GetPrefPath("puzzles", "puzzles");
  if (!p) return {};
  std::filesystem::path out(p);
  SDL_free(p);
  return out;
}

namespace {

// dst is in output pixels from the top left; scale is output pixels per virtual pixel.
struct Letterbox {
  SDL_Rect dst{};
  float scale = 1;
  // Flips y, since SDL counts from the top and the engine from the bottom. Points on the bars are
  // not clamped and come out beyond the virtual screen.
  Vec2 ToVirtual(float wx, float wy, int vh) const {
    float x = (wx - dst.x) / scale, y = (wy - dst.y) / scale;
    return {x, static_cast<float>(vh) - y};
  }
};

// The smaller ratio keeps the whole picture visible. A 750 x 1334 picture in a 1500 x 1334 output
// gets scale 1 and bars of 375 pixels on both sides.
Letterbox Fit(int winW, int winH, int vw, int vh) {
  Letterbox lb;
  lb.scale = std::min(static_cast<float>(winW) / vw, static_cast<float>(winH) / vh);
  int w = static_cast<int>(vw * lb.scale), h = static_cast<int>(vh * lb.scale);
  lb.dst = {(winW - w) / 2, (winH - h) / 2, w, h};
  return lb;
}

}  // namespace

// The stats file is opened before SDL starts, so that failure has nothing to undo. Later failures
// release what was made so far, in reverse order. A final picture that cannot be saved returns 1.
int RunWindow(EngineConfig config, const WindowOptions& options, const std::function<void(Engine&)>& start) {
  std::unique_ptr<FrameStats> stats;
  if (!options.frameStats.empty()) {
    std::string error;
    stats = FrameStats::Open(options.frameStats, error);
    if (!stats) {
      std::fprintf(stderr, "puzzles: %s\n", error.c_str());
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "puzzles: no display to open a window on (%s); try --headless\n", SDL_GetError());
    return 2;
  }
  // Without these hints SDL may also report a touch as a mouse event, or the reverse, and one tap
  // would be queued twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const int vw = config.width, vh = config.height;
  // The window starts as large as fits 90 % of the display, in the virtual screen's proportions.
  SDL_Rect usable{0, 0, vw, vh};
  SDL_GetDisplayUsableBounds(0, &usable);
  // The 1.0 keeps the window from starting larger than the virtual screen. With 1080 usable pixels
  // of height and a virtual height of 1334, k is about 0.73.
  float k = std::min({1.0f, usable.w * 0.9f / vw, usable.h * 0.9f / vh});
  SDL_Window* win = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, static_cast<int>(vw * k)), std::max(1, static_cast<int>(vh * k)),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    std::fprintf(stderr, "puzzles: cannot open a window (%s)\n", SDL_GetError());
    SDL_Quit();
    return 2;
  }
  SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::fprintf(stderr, "puzzles: cannot draw in the window (%s)\n", SDL_GetError());
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 2;
  }
  // The engine draws offscreen, as headless; the window shows that picture scaled.
  SDL_Texture* screen = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, vw, vh);
  if (!screen) {
    std::fprintf(stderr, "puzzles: cannot make the screen texture (%s)\n", SDL_GetError());
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 2;
  }
  SDL_SetTextureScaleMode(screen, SDL_ScaleModeLinear);
  int status = 0;
  {
    Engine engine(config);
    start(engine);
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> engine finger id; the first finger down is 0
    // Read after start, so the time spent loading does not count in the first step.
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    bool present = true;  // the window needs the picture shown again (first frame, exposed, resized)
    long long frames = 0, quitAt = -1;
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl, &ww, &wh);
    Letterbox lb = Fit(ww, wh, vw, vh);
    float hiDpi = 1.0f;
    // Shared by the poll at the top of the loop and the wait at its end, so both treat events
    // alike.
    auto handle = [&](const SDL_Event& ev) {
      Input& in = engine.input();
      switch (ev.type) {
        case SDL_QUIT:
          // Only the first quit sets the frame number; a second one finds running already false.
          if (running) quitAt = frames;
          running = false;
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (running) quitAt = frames;
            running = false;
          } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     ev.window.event == SDL_WINDOWEVENT_SHOWN || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
            present = true;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
          // The mouse uses pointer id 0, as the first finger does. Its position is in window
          // units, hence the factor to output pixels.
          in.Queue({ev.type == SDL_MOUSEBUTTONDOWN ? PointerKind::Down : PointerKind::Up, 0,
                    lb.ToVirtual(ev.button.x * hiDpi, ev.button.y * hiDpi, vh)});
          break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
          in.Queue({(ev.motion.state & SDL_BUTTON_LMASK) ? PointerKind::Move : PointerKind::Hover, 0,
                    lb.ToVirtual(ev.motion.x * hiDpi, ev.motion.y * hiDpi, vh)});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // SDL gives finger positions as fractions of the window, so they are multiplied by the
          // output size and need no hiDpi.
          Vec2 p = lb.ToVirtual(ev.tfinger.x * ww, ev.tfinger.y * wh, vh);
          if (ev.type == SDL_FINGERDOWN) {
            // Takes the lowest free id: with fingers 0 and 1 down, lifting 0 makes the next touch
            // 0 again.
            int id = 0;
            while (std::any_of(fingers.begin(), fingers.end(), [id](auto& f) { return f.second == id; })) ++id;
            fingers[ev.tfinger.fingerId] = id;
            in.Queue({PointerKind::Down, id, p});
          } else if (auto it = fingers.find(ev.tfinger.fingerId); it != fingers.end()) {
            // The id is read before the entry is erased. Motion or release of an unknown finger is
            // dropped.
            in.Queue({ev.type == SDL_FINGERUP ? PointerKind::Up : PointerKind::Move, it->second, p});
            if (ev.type == SDL_FINGERUP) fingers.erase(it);
          }
          break;
        }
        default: break;
      }
    };
    while (running) {
      SDL_GetRendererOutputSize(sdl, &ww, &wh);
      lb = Fit(ww, wh, vw, vh);
      int winW, winH;
      SDL_GetWindowSize(win, &winW, &winH);
      // A 750 unit wide window with 1500 output pixels gives 2.
      hiDpi = winW > 0 ? static_cast<float>(ww) / winW : 1.0f;
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) handle(ev);
      // A quit (a signal or the window's close) ends the run here: no further frame is stepped or drawn.
      if (!running) break;
      Uint64 now = SDL_GetPerformanceCounter();
      // After a stall of 3 seconds the engine moves on by 0.1 only, so no routine sees a huge
      // step.
      double dt = options.fixedStep ? 1.0 / 60.0 : std::clamp((now - last) / freq, 0.0, 0.1);
      last = now;
      engine.Step(dt);
      Uint64 stepped = SDL_GetPerformanceCounter();
      // Time, input and routines go on every frame; the picture is drawn, sent and shown only where it changed.
      const std::vector<PixelRect>& damage = engine.Render();
      if (stats)
        stats->Add(engine.frameCount(), engine.time(), !damage.empty(), (stepped - now) * 1e3 / freq,
                   (SDL_GetPerformanceCounter() - stepped) * 1e3 / freq, engine.renderer().LastStats().pixelsDrawn);
      const auto* pixels = static_cast<const uint8_t*>(engine.renderer().Pixels());
      const int pitch = engine.renderer().Pitch();
      for (const PixelRect& d : damage) {
        SDL_Rect r{d.x, d.y, d.w, d.h};
        // Pixels take 4 bytes: with a pitch of 3000, a rectangle at x 10, y 2 starts at byte 6040.
        SDL_UpdateTexture(screen, &r, pixels + static_cast<std::ptrdiff_t>(d.y) * pitch + d.x * 4, pitch);
      }
      if (!damage.empty() || present) {
        // The whole window is redrawn even for small damage, because SDL does not keep the back
        // buffer's contents after a present.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, screen, nullptr, &lb.dst);
        SDL_RenderPresent(sdl);
        present = false;
      }
      ++frames;
      // This end leaves quitAt at -1, so the window is not hidden and no quit is logged below.
      if (options.exitAfterFrames > 0 && frames >= options.exitAfterFrames) running = false;
      // Keep to the target frame rate; a quit or a touch that comes while waiting is taken at once.
      int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
      double spent = (SDL_GetPerformanceCounter() - now) / freq;
      // Fixed steps run as fast as they can, without waiting.
      while (running && !options.fixedStep && spent < 1.0 / fps) {
        // At least 1 ms, so a remainder below that does not become a busy loop.
        if (SDL_WaitEventTimeout(&ev, std::max(1, static_cast<int>((1.0 / fps - spent) * 1000)))) handle(ev);
        spent = (SDL_GetPerformanceCounter() - now) / freq;
      }
    }
    if (quitAt >= 0) {
      // The window goes at once; what follows (the store closing, the sound device) happens behind it.
      SDL_HideWindow(win);
      Log::Debug("window: quit requested after " + std::to_string(quitAt) + " frames; frames after it: " +
                 std::to_string(frames - quitAt));
    }
    // Must come while the engine, which owns the renderer's picture, still exists.
    if (!options.shotAtExit.empty() && !engine.renderer().SavePng(options.shotAtExit)) status = 1;
    // The engine closes the settings store as it goes.
  }
  SDL_DestroyTexture(screen);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return status;
}

}  // namespace eng
