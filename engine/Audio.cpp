// One-shot sound through SDL2_mixer; without a device every play is only recorded.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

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

}  // namespace

Audio::Audio(bool openDevice) {
  if (!openDevice) return;
  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: no sound device, sound is off (") + SDL_GetError() + ")");
    return;
  }
  Mix_AllocateChannels(16);
  device_ = true;
}

Audio::~Audio() {
  if (!device_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* Audio::LoadChunk(const std::string& file) {
  if (!device_) return nullptr;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) Log::Error("audio: cannot read " + file + ": " + Mix_GetError());
  return c;
}

void Audio::PlayOneShot(AudioClip* clip) {
  if (!clip) return;
  played_.push_back(clip->name);
  // Each play takes a free channel, so quick repeats overlap.
  if (device_ && clip->chunk) Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->chunk), 0);
}

void AudioSource::PlayOneShot(AudioClip* clip) { Engine::Get().audio().PlayOneShot(clip); }

}  // namespace eng
