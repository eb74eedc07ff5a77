// The scrolling of a list of rows (see ListScroll.h).
#include "shell/ListScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/UI.h"

// Scrolling writes the content's anchored y and then switches each row's object on or off to
// match. Update watches the pointer: a press records where it began, and once it moves past
// kDragSlop the offset follows the distance from that point. Rows stay non-interactable until the
// drag's release.
void ListScroll::Start() { ScrollTo(0); }

void ListScroll::ScrollTo(float offset) {
  if (!content) return;
  content->anchoredPosition.y = std::clamp(offset, 0.0f, std::max(range, 0.0f));
  for (eng::Button* b : rows) {
    auto* rt = b ? b->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) continue;
    // Distance from the top edge down to the row's upper edge, for a row anchored at its middle. A
    // 100-high row at y -300 with the content at 80 gives 220 - 50 = 170.
    float top = -(rt->anchoredPosition.y + content->anchoredPosition.y) - rt->sizeDelta.y / 2;
    b->gameObject()->SetActive(top >= bandTop - 0.5f && top < bandBottom);
  }
}

void ListScroll::SetRowsInteractable(bool on) {
  for (eng::Button* b : rows)
    if (b) b->interactable = on;
}

void ListScroll::Update() {
  if (range <= 0 || !content) return;
  eng::Engine& e = eng::Engine::Get();
  const eng::Input& in = e.input();
  auto* canvas = content->GetCanvas();
  float k = canvas ? canvas->ScaleFactor() : 1.0f;
  float y = in.mousePosition().y / (k > 0 ? k : 1.0f);
  if (in.GetMouseButtonDown()) {
    held = true;
    dragging = false;
    pressY = y;
    pressOffset = content->anchoredPosition.y;
  }
  if (held && in.GetMouseButton()) {
    if (!dragging && std::fabs(y - pressY) > kDragSlop) {
      dragging = true;
      SetRowsInteractable(false);
    }
    if (dragging) ScrollTo(pressOffset + (y - pressY));
  }
  if (in.GetMouseButtonUp()) {
    held = false;
    // The release has been seen by the buttons already this frame: a drag clicked nothing.
    if (dragging) SetRowsInteractable(true);
    dragging = false;
  }
}
