// The sound player and the label-ordering helper.
#include "shell/AudioPlay.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UI.h"

// Awake claims Inst and keeps the object across scene loads when the claim holds; PlayClip stays
// silent while the clip or the audio source that Start looks up is null.
void AudioPlay::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void AudioPlay::Start() { myAudio = GetComponent<eng::AudioSource>(); }

void AudioPlay::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void AudioPlay::PlayClip(eng::AudioClip* clip) {
  if (clip && myAudio) myAudio->PlayOneShot(clip);
}

void TxtFloatUp::Start() {
  auto* sr = GetComponent<eng::SpriteRenderer>();
  if (!sr) return;
  // Read once: with the sprite at 5 the labels get 6, and a later change does not move them.
  int order = sr->sortingOrder;
  eng::GameObject* self = gameObject();
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    if (auto* tm = self->Child(i)->GetComponentInChildren<eng::TextMesh>(true)) tm->sortingOrder = order + 1;
  }
}
