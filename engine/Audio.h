// Sound: clips and one-shot play. Without an audio device the game stays silent after one log line.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

namespace eng {

struct AudioClip {
  std::string name;
  void* chunk = nullptr;  // the mixer's sample, when a device is open
};

class Audio {
public:
  explicit Audio(bool openDevice);
  ~Audio();
  bool HasDevice() const { return device_; }
  void PlayOneShot(AudioClip* clip);
  // Every clip played so far, by name: what tests listen to.
  const std::vector<std::string>& Played() const { return played_; }
  void* LoadChunk(const std::string& file);
private:
  bool device_ = false;
  std::vector<std::string> played_;
};

class AudioSource : public Component {
public:
  void PlayOneShot(AudioClip* clip);
};

}  // namespace eng
