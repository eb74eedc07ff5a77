// One-shot sound through SDL2_mixer; without a device every play is only recorded.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

Audio::Audio(bool openDevice) {
  if (!openDevice) return;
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
