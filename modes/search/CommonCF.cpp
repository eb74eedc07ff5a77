// The random digit-search mode's target chooser, grid layout and sprite instantiation (see CommonCF.h).
#include "modes/search/CommonCF.h"

#include <algorithm>
#include <cctype>

#include "engine/Render.h"

// Picks strings of n digits lying in straight lines of a grid, one per call, and separately works
// out where the grid's cells go on screen. GetCellsForStrs has the four Add methods walk
// diagonals, rows and columns and pass them to ScanLine, which turns each stretch of n cells into
// a candidate unless its text or its place is already taken. One candidate is drawn at random and
// appended to placed, so each call depends on the choices before it.
const std::array<eng::Color, 25> CommonCF::lineColors{{
    {215, 38, 49, 112},  {162, 213, 198, 112}, {7, 123, 138, 112},  {92, 60, 146, 112},  {226, 216, 16, 112},
    {217, 26, 138, 112}, {18, 164, 217, 112},  {50, 46, 47, 112},   {243, 202, 32, 112}, {207, 21, 120, 96},
    {232, 210, 29, 96},  {3, 159, 190, 96},    {178, 2, 56, 96},    {231, 88, 116, 96},  {190, 21, 88, 96},
    {251, 203, 201, 96}, {59, 77, 97, 96},     {107, 123, 141, 96}, {30, 61, 89, 96},    {245, 240, 225, 96},
    {255, 110, 64, 96},  {255, 193, 59, 96},   {236, 193, 156, 96}, {30, 132, 127, 96},  {217, 165, 179, 96},
}};

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative values, which a plain char may
  // hold.
  for (size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

}  // namespace

// --- Choosing targets ---

void CommonCF::GetCellsForStrs(const DigitGridCF& grid, NumListCF& placed, int rows, int cols, int n) {
  if (n <= 0) return;
  NumListCF candidates;
  AddDiagonalsUp(grid, placed, candidates, rows, cols, n);
  AddDiagonalsDown(grid, placed, candidates, rows, cols, n);
  AddRows(grid, placed, candidates, rows, cols, n);
  AddColumns(grid, placed, candidates, rows, cols, n);
  // When nothing fits, placed stays as it was, so a caller can tell by its size.
  if (candidates.empty()) return;
  // The number of candidates is passed as a bound that must itself never be drawn, since pick is
  // used as an index.
  int pick = Common::RndInt(0, static_cast<int>(candidates.size()));
  placed.push_back(std::move(candidates[static_cast<size_t>(pick)]));
}

void CommonCF::AddDiagonalsUp(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows,
                              int cols, int n) {
  std::vector<Coord> line;
  // Diagonals rising from the left column come first, then those from the bottom row. Rows above n
  // - 1 are skipped as their diagonals are shorter than n, and the bottom row starts at column 1
  // because its corner is already done. On a 5 x 5 grid with n = 3 this gives 3 + 2 lines.
  for (int r = n - 1; r <= rows - 1; ++r) {
    line.clear();
    for (int k = 0; k <= r && k < cols; ++k) line.emplace_back(r - k, k);
    ScanLine(grid, placed, candidates, line, n, static_cast<int>(NumDirCF::Diagonal));
  }
  for (int c = 1; c <= cols - n; ++c) {
    line.clear();
    for (int k = 0; c + k <= cols - 1 && rows - 1 - k >= 0; ++k) line.emplace_back(rows - 1 - k, c + k);
    ScanLine(grid, placed, candidates, line, n, static_cast<int>(NumDirCF::Diagonal));
  }
}

void CommonCF::AddDiagonalsDown(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows,
                                int cols, int n) {
  std::vector<Coord> line;
  // The mirror of AddDiagonalsUp: falling lines from the left column, then from the top row, again
  // from column 1 so that the corner's diagonal isn't scanned twice.
  for (int r = 0; r <= rows - n; ++r) {
    line.clear();
    for (int k = 0; r + k <= rows - 1 && k < cols; ++k) line.emplace_back(r + k, k);
    ScanLine(grid, placed, candidates, line, n, static_cast<int>(NumDirCF::Diagonal));
  }
  for (int c = 1; c <= cols - n; ++c) {
    line.clear();
    for (int k = 0; c + k <= cols - 1 && k < rows; ++k) line.emplace_back(k, c + k);
    ScanLine(grid, placed, candidates, line, n, static_cast<int>(NumDirCF::Diagonal));
  }
}

void CommonCF::AddRows(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows, int cols,
                       int n) {
  std::vector<Coord> window;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= cols - n; ++c) {
      window.clear();
      // Each window is exactly n cells long, so ScanLine finds a single start in it, whereas the
      // diagonals are passed whole and may hold several.
      for (int k = 0; k < n; ++k) window.emplace_back(r, c + k);
      ScanLine(grid, placed, candidates, window, n, static_cast<int>(NumDirCF::Horizontal));
    }
}

void CommonCF::AddColumns(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows, int cols,
                          int n) {
  std::vector<Coord> window;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r <= rows - n; ++r) {
      window.clear();
      for (int k = 0; k < n; ++k) window.emplace_back(r + k, c);
      ScanLine(grid, placed, candidates, window, n, static_cast<int>(NumDirCF::Vertical));
    }
}

void CommonCF::ScanLine(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates,
                        const std::vector<Coord>& line, int n, int type) {
  if (n <= 0) return;
  int count = static_cast<int>(line.size());
  // A line of 5 cells with n = 3 has the starts 0, 1 and 2. A line shorter than n makes the bound
  // negative and yields nothing, which the diagonal walks rely on in narrow grids.
  for (int start = 0; start <= count - n; ++start) {
    std::vector<Coord> cells(line.begin() + start, line.begin() + start + n);
    std::string text;
    text.reserve(static_cast<size_t>(n));
    for (const Coord& c : cells) text += grid[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].letter;
    std::string reversed = GetReverseStr(text);
    if (IsDupNum(placed, text, reversed)) continue;
    if (IsSamePlace(placed, cells, type)) continue;
    // The text may be turned round, but the cells stay in scan order, the order in which
    // IsSamePlace compares them.
    std::string number = Common::RndInt(0, 2) == 1 ? std::move(reversed) : std::move(text);
    candidates.emplace_back(std::move(cells), std::move(number), type);
  }
}

bool CommonCF::IsDupNum(const NumListCF& placed, const std::string& text, const std::string& reversed) {
  for (const NumInfoCF& p : placed) {
    if (p.originalStr.size() != text.size()) continue;
    // Both readings count as taken: once 123 is placed, neither 123 nor 321 can be chosen again.
    if (EqualsIgnoreCase(p.originalStr, text) || EqualsIgnoreCase(p.originalStr, reversed)) return true;
  }
  return false;
}

bool CommonCF::IsSamePlace(const NumListCF& placed, const std::vector<Coord>& cells, int type) {
  for (const NumInfoCF& p : placed) {
    if (p.type != type) continue;
    // Only the shared length is compared, so two targets of one type that start on the same cell
    // and run the same way clash even if their lengths differ. After four cells from (0, 0) along
    // a row, three from (0, 0) are refused, but three from (0, 1) pass.
    size_t m = std::min(p.lst.size(), cells.size());
    bool same = true;
    for (size_t k = 0; k < m && same; ++k) same = IsSameCoord(p.lst[k], cells[k]);
    if (same) return true;
  }
  return false;
}

// --- Layout and objects ---

std::vector<std::vector<eng::Vec3>> CommonCF::GetGridInfo2DPos(int rows, int cols, float top, float bottom,
                                                               float ratio, float& cellSize, float& bottomY) {
  eng::Engine& e = eng::Engine::Get();
  float W = static_cast<float>(e.screen().width);
  // The divisor is at least 7, so a small grid doesn't get huge cells: 5 x 5 has the pitch of 7 x
  // 7.
  float div = static_cast<float>(std::max({rows, cols, 7}));
  float pitch = W * ratio / div;
  // Rows never exceed div, so the grid now fits the height. With 900 available and 10 rows, a
  // pitch of 108 would need 1080 and drops to 90.
  if (pitch * static_cast<float>(rows) > top - bottom) pitch = (top - bottom) / div;
  cellSize = pitch;
  // Of the height left over, 15% goes above the first row's centres and the rest below.
  float firstRowY = top - 0.15f * (top - bottom - pitch * static_cast<float>(rows));
  float left = (W - pitch * static_cast<float>(cols)) / 2.0f;
  // Clamped at 0, since a negative count cast to size_t would ask for an enormous vector.
  std::vector<std::vector<eng::Vec3>> out(static_cast<size_t>(std::max(rows, 0)),
                                          std::vector<eng::Vec3>(static_cast<size_t>(std::max(cols, 0))));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      float x = left + pitch * (static_cast<float>(c) + 0.5f);
      float y = firstRowY - pitch * static_cast<float>(r);
      // Only the returned positions are in world space; cellSize and bottomY stay in screen units.
      eng::Vec3 p = e.mainCamera().ScreenToWorldPoint({x, y, 0});
      out[static_cast<size_t>(r)][static_cast<size_t>(c)] = {p.x, p.y, 0};
    }
  bottomY = firstRowY - pitch * static_cast<float>(rows);
  return out;
}

eng::GameObject* CommonCF::InstGO(const eng::Template* tpl, float x, float y, float size, int order) {
  return Common::InstGO(tpl, x, y, size, order);
}

eng::GameObject* CommonCF::InstGO(const eng::Template* tpl, float x, float y, float size, const std::string& text,
                                  int order) {
  eng::GameObject* obj = Common::InstGO(tpl, x, y, size, order);
  // The text is set only if both the object and a TextMesh in it exist; without a TextMesh the
  // object is still returned.
  if (obj)
    if (auto* t = obj->GetComponentInChildren<eng::TextMesh>(true)) t->text = text;
  return obj;
}
