// The presses of a list screen (the mode list, the pack list, the colour-knot size and pack lists). A press that
// starts a scene change takes the list: from then on no press of that list acts (no click, no colour, nothing
// stored) until the next scene is up and the list goes with its own scene. Two quick taps so open one choice,
// never the first one's scene with the second one's keys.
#pragma once
#include <functional>

namespace eng {
class Button;
}

class ListPress {
public:
  // Adds fn as the button's click listener; it runs only while no press has taken the list.
  void Listen(eng::Button* button, std::function<void()> fn);
  // The press being handled starts a scene change.
  void Take() { taken = true; }
  // The press that took the list changes no scene after all (a mode button outside the tables).
  void Release() { taken = false; }
  bool Taken() const { return taken; }

private:
  bool taken = false;
};
