// A list screen's presses: one that starts a scene change, then none until the scene changes.
#include "shell/ListPress.h"

#include <utility>

#include "engine/UI.h"

void ListPress::Listen(eng::Button* button, std::function<void()> fn) {
  if (!button) return;
  button->AddListener([this, fn = std::move(fn)] {
    if (!taken) fn();
  });
}
