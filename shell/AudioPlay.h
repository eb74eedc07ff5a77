// The one sound player of the game: survives scene loads and plays the click, touch and cell-touch clips.
#pragma once
#include "engine/Audio.h"
#include "engine/Object.h"

class AudioPlay : public eng::Component {
public:
  static inline AudioPlay* Inst = nullptr;
  eng::AudioClip* clickClip = nullptr;
  eng::AudioClip* cellTouchClip = nullptr;
  eng::AudioClip* touchClip = nullptr;
  eng::AudioSource* myAudio = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayClip(eng::AudioClip* clip);
  void PlayClick() { PlayClip(clickClip); }
  void PlayTouchSound() { PlayClip(touchClip); }
  void PlayCellTouchSound() { PlayClip(cellTouchClip); }
};

// Puts the first text of every child one sorting order above the sprite of its object, so labels draw on top.
class TxtFloatUp : public eng::Component {
public:
  void Start() override;
};
