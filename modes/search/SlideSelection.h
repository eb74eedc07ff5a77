// The sliding selection of the three search modes: a press on a cell and a slide along a row, a column or a
// diagonal select whole cells, the text under them shows while the finger moves, and a release hands the text to
// the mode's check; found answers keep a coloured line each. Each mode controller owns one and wires its hooks.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "shell/Common.h"

// How a slide from the pressed cell's centre to the pointer reads, in screen pixels.
enum class SlideKind { WithinPitch, Unclear, Diagonal, Horizontal, Vertical };

struct SlideResolution {
  SlideKind kind = SlideKind::WithinPitch;
  int dr = 0;     // row step: -1 is up the screen
  int dc = 0;
  int steps = 0;  // cells beyond the start cell, before the grid's edge cuts the walk
  bool operator==(const SlideResolution&) const = default;
};

class SlideSelection {
public:
  // --- Pure rules ---
  // s: the pressed cell's centre, e: the pointer, pitch: the cell pitch; all in screen pixels, y upwards.
  static SlideResolution Resolve(eng::Vec2 s, eng::Vec2 e, float pitch);
  // Row-major search for the cell whose half-open square [left, left + pitch) x [bottom, bottom + pitch) holds pt.
  static bool FindCellAt(const std::vector<std::vector<eng::Vec2>>& screenCentres, float pitch, eng::Vec2 pt,
                         int& row, int& col);

  // --- What the owning mode supplies ---
  struct Hooks {
    std::function<bool()> touchAllowed;
    std::function<void(bool)> setTouchAllowed;
    std::function<void(const std::string&)> showSlideText;  // the mode's slide text element
    std::function<void()> onPress;                          // face switch on a press on a cell
    std::function<void()> onRelease;                        // face switch on every release
    std::function<eng::Color(int)> lineColor;               // colour of a line slot
    std::function<void(const std::string&)> check;          // release check of a non-empty slide
  };
  Hooks hooks;

  // --- Selection state ---
  int rows = 0;
  int cols = 0;
  std::vector<std::vector<eng::Vec3>> cellPositions;
  float cellSize = 0;
  std::vector<std::vector<eng::GameObject*>> cellGrid;  // each cell's object; its first text child shows the text
  eng::GameObject* lineRens = nullptr;
  std::vector<eng::LineRenderer*> lines;
  int lineIndex = 0;
  Coord startCell{-1, -1};
  bool dragging = false;
  eng::Vec3 dragStart{};
  eng::Vec3 dragEnd{};
  std::vector<Coord> slideCells;
  std::string slideText;

  // Once per frame, from the owning controller's Update.
  void Frame();

  // The cell pitch as the screen shows it now: cellSize, laid out at the camera's default size, grows as the
  // zoom closes in, so that a press and a slide measure cells as the player sees them.
  float PitchOnScreen() const;
  bool FindCell(eng::Vec2 screen, int rowCount, int colCount, int& row, int& col) const;
  void ResolveSlide();
  void AddCellToSlide(std::string& text, int row, int col);
  std::string GetCellText(int row, int col) const;
  void DrawLine(eng::LineRenderer* slot, eng::Vec3 a, eng::Vec3 b, eng::Color color);
  void ClearLine(int index);
  eng::Vec3 ToWorldPoint(eng::Vec2 screen) const;
  void SetCellColor(int row, int col, eng::Color color);

  // --- Line slots ---
  // Takes the line of every child of lineRens, in child order, and gives each the order and width.
  void SetupLines(eng::GameObject* lineRensObj, int order, float width);
  // The slot at an index; past the last child of lineRens a new slot is added like the others, so a found line is
  // never drawn over another. nullptr only when there is no lineRens at all.
  eng::LineRenderer* SlotAt(int index);

  // --- The common frame of a release check ---
  // The found line along the slide, in the slot of lineIndex; the mode advances lineIndex after its own marking.
  void DrawFoundLine();
  void ClearCurrentLine() { ClearLine(lineIndex); }
  // Empties the slide text element and the slide, and lets touches in again while answers remain.
  void EndCheck(bool someUnfound);

private:
  int slotOrder_ = 0;
  float slotWidth_ = 0;
};
