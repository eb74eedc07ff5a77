// The frame's registry of play modes by mode index: how a mode adds its controller to "GameScene", and its hint
// and clear operations. A mode registers from its own folder; a row left empty makes the frame do nothing.
#pragma once
#include <array>
#include <functional>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

struct ModeHook {
  // Adds the mode's controller component, templates and line slots; controllerObject is the mode's row of
  // GameScene.controllerLst, held switched off until the frame wakes.
  std::function<void(eng::Engine&, eng::GameObject* controllerObject)> build;
  // Called by the frame once the price is paid; a mode whose hint is a routine starts it on GameScene::Inst
  // (as the cryptogram and codeword do, with their 1 s wait).
  std::function<void()> hint;
  std::function<void()> clear;
  // The Done button of the top bar (number link).
  std::function<void()> done;
};

class ModeHooks {
public:
  static constexpr int COUNT = 8;
  // Replaces the row of a mode; an index outside 0..7 is refused with an error line.
  static void Register(int mode, ModeHook hook);
  static void Unregister(int mode);
  // The row of a mode, or an empty row for an index outside 0..7.
  static const ModeHook& Get(int mode);

private:
  static std::array<ModeHook, COUNT>& Table();
};
