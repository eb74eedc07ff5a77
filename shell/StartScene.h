// The splash scene's controller: sets the camera, then loads the mode list two seconds after it starts.
#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"

class StartScene : public eng::Component {
public:
  void Awake() override;
  void Start() override;
  eng::Routine LoadListAfter(float seconds);
};
