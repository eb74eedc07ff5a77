// The one tappable tile of the boards and its touch component. A tile is a sprite at a sorting order, tinted,
// with (unless the look says no) one bold text child named "txt" one order above it, and a box collider; a tile
// the player touches carries a CellTouch, which hands the touched tile's cell to the mode.
#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/CellPos.h"

namespace eng {
class GameObject;
}

class CellTouch;

struct TileLook {
  std::string name;
  std::string sprite;  // none for ""; the mode may set the sprite itself after
  int order = 0;
  eng::Color tint = eng::Color::White();
  // The text child: its size and colour (no child when text is false).
  bool text = true;
  float textSize = 1.0f;
  eng::Color textColor{0, 0, 0, 255};
  // The collider's size in local units; zero: the sprite's own size (1 x 1 without a sprite). No collider when
  // collider is false.
  bool collider = true;
  eng::Vec2 touchSize{0, 0};
};

// Builds a tile of a look; with a touch it gets a CellTouch too, with that sound and handler.
eng::GameObject* MakeTile(eng::Engine& e, const TileLook& look);

// The touch component of a tile: it hands the touched tile and its cell to the mode. A touch-down counts only
// while no interface element lies over the tile and the frame allows touch (Frame::TouchAllowed); it plays the
// sound first. A touch that enters the tile while held counts under the same rules, without a sound; the end of
// the touch that went down on the tile counts whenever no interface element lies over it (a stroke that solved
// the board has stopped touch, and must still end).
class CellTouch : public eng::Component {
public:
  enum class Sound { None, Touch, Cell };
  using Handler = std::function<void(CellTouch& touched)>;

  // Where the tile lies on its board; set by the mode when it places the tile.
  CellPos cell;
  Sound sound = Sound::Touch;
  // The touch counts under an interface element too (a board whose keys may lie under the frame's buttons).
  bool underInterface = false;
  Handler onDown;
  Handler onEnter;
  Handler onUp;

  void OnTouchDown() override;
  void OnTouchEnter() override;
  void OnTouchUp() override;

  // Adds a touch to a tile with its sound and handler of a touch-down.
  static CellTouch* Add(eng::GameObject* tile, Sound sound, Handler onDown);

  // A press this frame inside boardArea (screen pixels) that meets no tile and no interface element, while the
  // frame allows touch: a board that lets go of its selection on such a miss asks this in its Update.
  static bool PressMissedTiles(const eng::Rect& boardArea);
};
