// One-shot sound through SDL2_mixer, loaded when a device is asked for (a run without sound, and every run up to
// its first frame, loads none of the mixer's decoders); without a device every play is only recorded.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

namespace {

// ALSA writes lines of its own to stderr when no card answers (eight for the default device), before SDL's
// error comes back; the one warning below says what they would. While the device is opened, ALSA's error
// handler is a silent one, set through the library SDL loads itself (nothing is done when it is not there).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
public:
  QuietAlsa() {
    lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib_) set_ = reinterpret_cast<AlsaSetErrorHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
    if (set_) set_(SilentAlsa);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);  // ALSA's own handler again, for trouble on a device that did open
    if (lib_) dlclose(lib_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
  void* lib_ = nullptr;
  AlsaSetErrorHandler set_ = nullptr;
};

// The mixer's few functions this engine calls, from the library opened at run time.
struct Mixer {
  void* lib = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannel = nullptr;

  // False, with the cause, when the library or one of its functions is missing.
  bool Load(std::string& why) {
    lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = dlerror();
      why = e ? e : "the sound library cannot be loaded";
      return false;
    }
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    if (get(openAudio, "Mix_OpenAudio") && get(allocateChannels, "Mix_AllocateChannels") && get(closeAudio, "Mix_CloseAudio") &&
        get(loadWav, "Mix_LoadWAV_RW") && get(playChannel, "Mix_PlayChannelTimed"))
      return true;
    why = "the sound library lacks a function";
    dlclose(lib);
    lib = nullptr;
    return false;
  }
};

Mixer& TheMixer() {
  static Mixer mixer;
  return mixer;
}

}  // namespace

Audio::Audio(bool openDevice) {
  if (!openDevice) return;
  QuietAlsa quiet;
  Mixer& mix = TheMixer();
  std::string why;
  if (!mix.lib && !mix.Load(why)) {
    Log::Warning("audio: no sound device, sound is off (" + why + ")");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: no sound device, sound is off (") + SDL_GetError() + ")");
    return;
  }
  mix.allocateChannels(16);
  device_ = true;
}

Audio::~Audio() {
  if (!device_) return;
  TheMixer().closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* Audio::LoadChunk(const std::string& file) {
  if (!device_) return nullptr;
  Mix_Chunk* c = TheMixer().loadWav(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (!c) Log::Error("audio: cannot read " + file + ": " + SDL_GetError());
  return c;
}

void Audio::PlayOneShot(AudioClip* clip) {
  if (!clip) return;
  played_.push_back(clip->name);
  // Each play takes a free channel, so quick repeats overlap.
  if (device_ && clip->chunk) TheMixer().playChannel(-1, static_cast<Mix_Chunk*>(clip->chunk), 0, -1);
}

void AudioSource::PlayOneShot(AudioClip* clip) { Engine::Get().audio().PlayOneShot(clip); }

}  // namespace eng
