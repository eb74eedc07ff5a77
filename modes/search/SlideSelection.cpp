// The search modes' sliding selection (see SlideSelection.h).
#include "modes/search/SlideSelection.h"

#include <cmath>
#include <cstdlib>

#include "engine/Object.h"

// --- Pure rules ---

SlideResolution SlideSelection::Resolve(eng::Vec2 s, eng::Vec2 e, float pitch) {
  float dx = e.x - s.x;
  float dy = e.y - s.y;
  float d = std::sqrt(dx * dx + dy * dy);
  float a = pitch;
  SlideResolution res;
  // Past this test a straight slide has at least one step, since d / a is then above 1.
  if (d <= a) return res;
  // Diagonal is tested first and allows half a pitch of difference between the two pulls. At pitch
  // 60 a pull of (130, 110) differs by 20, under 30, and its length 170.3 / 84.9 gives 2 steps. A
  // pull of (50, 50) is diagonal with 0 steps, so it selects the start cell alone.
  if (std::fabs(std::fabs(dy) - std::fabs(dx)) < 0.5f * a) {
    res.kind = SlideKind::Diagonal;
    res.steps = static_cast<int>(d / (a * 1.4142f));
    if (dx > 0 && dy > 0) {
      // Screen y grows upwards while row numbers grow downwards, so an upward pull lowers the row.
      res.dr = -1, res.dc = 1;
    } else if (dx < 0 && dy > 0) {
      res.dr = -1, res.dc = -1;
    } else if (dx > 0 && dy < 0) {
      res.dr = 1, res.dc = 1;
    } else {
      // Only a pull left and down is left here. Neither dx nor dy can be 0: the other would then
      // be under half a pitch, and so would d, which was ruled out above.
      res.dr = 1, res.dc = -1;
    }
  } else if (std::fabs(dx) > a && std::fabs(dy) < 0.5f * a) {
    res.kind = SlideKind::Horizontal;
    // At pitch 60 a pull of (200, 20) has length 201 and gives 3 steps, so four cells with the
    // start cell.
    res.steps = static_cast<int>(d / a);
    res.dc = dx > 0 ? 1 : -1;
  } else if (std::fabs(dx) < 0.5f * a && std::fabs(dy) > a) {
    res.kind = SlideKind::Vertical;
    res.steps = static_cast<int>(d / a);
    res.dr = dy > 0 ? -1 : 1;
  } else {
    // Too slanted for a straight line and too flat or steep for a diagonal, such as (200, 60) at
    // pitch 60.
    res.kind = SlideKind::Unclear;
  }
  return res;
}

bool SlideSelection::FindCellAt(const std::vector<std::vector<eng::Vec2>>& screenCentres, float pitch, eng::Vec2 pt,
                                int& row, int& col) {
  for (size_t r = 0; r < screenCentres.size(); ++r)
    for (size_t c = 0; c < screenCentres[r].size(); ++c) {
      eng::Vec2 p = screenCentres[r][c];
      float left = p.x - pitch * 0.5f;
      float bottom = p.y - pitch * 0.5f;
      // Each square includes its left and bottom edges but not its right and top ones, so a point
      // on the edge between two neighbours belongs to one cell only. On a miss row and col are
      // left unchanged.
      if (left <= pt.x && pt.x < left + pitch && bottom <= pt.y && pt.y < bottom + pitch) {
        row = static_cast<int>(r);
        col = static_cast<int>(c);
        return true;
      }
    }
  return false;
}

// --- Input ---

void SlideSelection::Frame() {
  if (!hooks.touchAllowed || !hooks.touchAllowed()) return;
  eng::Input& in = eng::Engine::Get().input();
  if (in.GetMouseButtonDown(0)) {
    int r = 0, c = 0;
    if (FindCell(in.mousePosition(), rows, cols, r, c)) {
      startCell = {r, c};
      dragging = true;
      // The slide is measured from the cell's centre, not from the touched point, so the step
      // count does not depend on where in the cell the press landed.
      dragStart = cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (hooks.onPress) hooks.onPress();
    }
  } else if (in.GetMouseButtonUp(0)) {
    dragging = false;
    // The cells decide, not slideText, which can still hold the letters of an earlier, longer
    // pull. They are empty when the slide ended within a pitch of its start or in no clear
    // direction; the line is then wiped and nothing is checked.
    if (slideCells.empty()) {
      ClearLine(lineIndex);
    } else if (hooks.check) {
      hooks.check(slideText);
    }
    if (hooks.onRelease) hooks.onRelease();
  } else if (dragging) {
    dragEnd = ToWorldPoint(in.mousePosition());
    DrawLine(SlotAt(lineIndex), dragStart, dragEnd, hooks.lineColor ? hooks.lineColor(lineIndex) : eng::Color::White());
    // The selection is rebuilt from nothing on each drag frame, so pulling back shortens it. A
    // release does not resolve again: the check sees the cells of the last drag frame.
    slideCells.clear();
    ResolveSlide();
  }
}

float SlideSelection::PitchOnScreen() const {
  eng::Engine& e = eng::Engine::Get();
  float size = e.mainCamera().orthographicSize;
  // The same expression as the scene controllers' default camera size, so the default view gives cellSize exactly.
  float defaultSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
  // A size of 0 or less must not reach the division below.
  if (size <= 0 || size == defaultSize) return cellSize;
  // Zooming in halves the size and doubles the pitch: on a screen 1920 high the default is 9.6, so
  // at size 4.8 a cellSize of 60 becomes 120.
  return cellSize * defaultSize / size;
}

bool SlideSelection::FindCell(eng::Vec2 screen, int rowCount, int colCount, int& row, int& col) const {
  eng::Camera& cam = eng::Engine::Get().mainCamera();
  std::vector<std::vector<eng::Vec2>> centres;
  int rn = std::min(rowCount, static_cast<int>(cellPositions.size()));
  for (int r = 0; r < rn; ++r) {
    const auto& rowPts = cellPositions[static_cast<size_t>(r)];
    std::vector<eng::Vec2> line;
    int cn = std::min(colCount, static_cast<int>(rowPts.size()));
    // The centres are projected anew on each call, so hits stay right after the camera has moved
    // or zoomed.
    for (int c = 0; c < cn; ++c) line.push_back(cam.WorldToScreenPoint(rowPts[static_cast<size_t>(c)]).xy());
    centres.push_back(std::move(line));
  }
  return FindCellAt(centres, PitchOnScreen(), screen, row, col);
}

void SlideSelection::ResolveSlide() {
  eng::Camera& cam = eng::Engine::Get().mainCamera();
  // Both ends go back to screen pixels, the unit of PitchOnScreen; world units would not match the
  // pitch.
  eng::Vec2 s = cam.WorldToScreenPoint(dragStart).xy();
  eng::Vec2 e = cam.WorldToScreenPoint(dragEnd).xy();
  SlideResolution res = Resolve(s, e, PitchOnScreen());
  if (res.kind == SlideKind::WithinPitch) return;
  if (res.kind == SlideKind::Unclear) {
    slideText.clear();
  } else {
    slideText = GetCellText(startCell.i, startCell.j);
    slideCells.push_back(startCell);
    // From cell (5, 2) with 3 steps, dr -1 and dc 1, this adds (4, 3), (3, 4) and (2, 5).
    for (int k = 1; k <= res.steps; ++k) AddCellToSlide(slideText, startCell.i + k * res.dr, startCell.j + k * res.dc);
  }
  if (hooks.showSlideText) hooks.showSlideText(slideText);
}

void SlideSelection::AddCellToSlide(std::string& text, int row, int col) {
  // A slide pulled past the border keeps the cells up to it. Its direction is fixed, so once it
  // has left the grid no later step comes back in.
  if (!Common::IsValidCoord(row, col, rows, cols)) return;
  text += GetCellText(row, col);
  slideCells.emplace_back(row, col);
}

std::string SlideSelection::GetCellText(int row, int col) const {
  // Checked against the grid as it is filled, not against rows and cols, so an empty cellGrid
  // gives empty text. The first row's length stands for every row.
  if (!Common::IsValidCoord(row, col, static_cast<int>(cellGrid.size()),
                            cellGrid.empty() ? 0 : static_cast<int>(cellGrid[0].size())))
    return {};
  eng::GameObject* obj = cellGrid[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (!obj || !eng::Engine::Get().IsAlive(obj)) return {};
  auto* t = obj->GetComponentInChildren<eng::TextMesh>(true);
  return t ? t->text : std::string();
}

void SlideSelection::DrawLine(eng::LineRenderer* slot, eng::Vec3 a, eng::Vec3 b, eng::Color color) {
  if (!slot) return;
  slot->gameObject()->SetActive(true);
  // Slots start with no points, so the count has to be set before the positions.
  slot->SetPositionCount(2);
  slot->startColor = color;
  slot->endColor = color;
  slot->SetPosition(0, {a.x, a.y, 0});
  slot->SetPosition(1, {b.x, b.y, 0});
}

void SlideSelection::ClearLine(int index) {
  // SlotAt creates slots on demand, so an index may have none yet; there is nothing to wipe then.
  if (index >= 0 && index < static_cast<int>(lines.size())) lines[static_cast<size_t>(index)]->SetPositionCount(0);
}

eng::Vec3 SlideSelection::ToWorldPoint(eng::Vec2 screen) const {
  eng::Vec3 p = eng::Engine::Get().mainCamera().ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y, 0};
}

void SlideSelection::SetCellColor(int row, int col, eng::Color color) {
  if (!Common::IsValidCoord(row, col, static_cast<int>(cellGrid.size()),
                            cellGrid.empty() ? 0 : static_cast<int>(cellGrid[0].size())))
    return;
  eng::GameObject* obj = cellGrid[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (!obj) return;
  if (auto* t = obj->GetComponentInChildren<eng::TextMesh>(true)) t->color = color;
}

// --- Line slots ---

void SlideSelection::SetupLines(eng::GameObject* lineRensObj, int order, float width) {
  lineRens = lineRensObj;
  // Kept for SlotAt, so that slots added later match these in order and width.
  slotOrder_ = order;
  slotWidth_ = width;
  // Emptied first, so a second call replaces the slots instead of listing them twice.
  lines.clear();
  if (!lineRens) return;
  for (size_t k = 0; k < lineRens->ChildCount(); ++k) {
    auto* lr = lineRens->Child(k)->GetComponent<eng::LineRenderer>();
    if (!lr) continue;
    lr->sortingOrder = order;
    lr->startWidth = lr->endWidth = width;
    lines.push_back(lr);
  }
}

eng::LineRenderer* SlideSelection::SlotAt(int index) {
  if (index < 0) return nullptr;
  // Fills every index up to the one asked for: with 25 slots, index 25 adds "line25". Without a
  // lineRens parent the result is null, which DrawLine accepts.
  while (static_cast<int>(lines.size()) <= index) {
    if (!lineRens) return nullptr;
    eng::GameObject* obj = eng::Engine::Get().CreateObject("line" + std::to_string(lines.size()), lineRens);
    auto* lr = obj->AddComponent<eng::LineRenderer>();
    lr->numCapVertices = lines.empty() ? 4 : lines.front()->numCapVertices;
    lr->sortingOrder = slotOrder_;
    lr->startWidth = lr->endWidth = slotWidth_;
    lr->SetPositionCount(0);
    lines.push_back(lr);
  }
  return lines[static_cast<size_t>(index)];
}

// --- The common frame of a release check ---

void SlideSelection::DrawFoundLine() {
  if (slideCells.empty()) return;
  const Coord& a = slideCells.front();
  const Coord& b = slideCells.back();
  // Redraws the slot of the drag from cell centre to cell centre in place of the line to the
  // finger. It must run before EndCheck, which empties slideCells. lineIndex does not move here;
  // unless the caller advances it, the next drag draws over this line.
  DrawLine(SlotAt(lineIndex), cellPositions[static_cast<size_t>(a.i)][static_cast<size_t>(a.j)],
           cellPositions[static_cast<size_t>(b.i)][static_cast<size_t>(b.j)],
           hooks.lineColor ? hooks.lineColor(lineIndex) : eng::Color::White());
}

void SlideSelection::EndCheck(bool someUnfound) {
  if (hooks.showSlideText) hooks.showSlideText("");
  slideCells.clear();
  // Touch is only ever given back here, never taken; with everything found the flag stays as it
  // was.
  if (someUnfound && hooks.setTouchAllowed) hooks.setTouchAllowed(true);
}
