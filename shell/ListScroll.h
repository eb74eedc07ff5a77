// A list of rows that may be longer than its band of the screen: a drag moves the rows up and down, a row whose
// top would rise above the band (over the list's heading) or lie below the screen is hidden, the last row shown
// may hang off the screen's bottom edge (there is more to see), and a press that became a drag clicks nothing.
// When every row fits the list never moves.
#pragma once
#include <vector>

#include "engine/Object.h"

namespace eng {
class Button;
class RectTransform;
}  // namespace eng

class ListScroll : public eng::Component {
public:
  // The object the rows hang under; its anchored y is the scroll offset, 0 to range (canvas units).
  eng::RectTransform* content = nullptr;
  std::vector<eng::Button*> rows;
  float range = 0;
  // Canvas y below the top edge: a row is shown while its top lies from bandTop to bandBottom.
  float bandTop = 0;
  float bandBottom = 0;
  // A press moved farther than this (canvas units) scrolls rather than clicks.
  static constexpr float kDragSlop = 12.0f;

  void Start() override;
  void Update() override;

  // Scrolls to an offset, held inside 0..range, and shows the rows inside the band.
  void ScrollTo(float offset);

private:
  void SetRowsInteractable(bool on);
  bool held = false;
  bool dragging = false;
  float pressY = 0;
  float pressOffset = 0;
};
