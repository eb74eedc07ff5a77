// What the three search boards share: how a sliding selection joins the frame, the end of a level, screen and
// world points, template shapes and the scene data they all build (sprites with a text child, the board
// background, the line slots).
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "modes/search/SearchBoard.h"
#include "modes/search/SlideSelection.h"
#include "shell/Common.h"

namespace searchkit {

// --- Joining the frame ---

// Which slide text of the top bar a mode writes while a slide is under way.
enum class SlideText {
  TopBar,  // GameFace.txtSlide in place of the level and detail texts, through GameScene.OffTopFace / OnTopFace
  Series,  // GameFace.txtSlideCfs below the bar, the level and detail texts hidden meanwhile
};

// Wires a mode's sliding selection to the frame: the touch-allowed flag, the slide text, the top bar's switch on
// press and release, the colour of each line slot and the mode's release check.
void JoinFrame(SlideSelection& slide, SlideText text, std::function<eng::Color(int)> lineColor,
               std::function<void(const std::string&)> check);

// The end of a level of a mode that keeps its own progress: touch stops, the next level is stored (none past
// the last), and the frame's level-finished routine starts after 2 s with the mode's panel texts.
void FinishLevel(const std::string& levelKey, int level, int maxLevel, const std::string& title,
                 const std::string& message);

// The level-finished panel's text: the mode's opening words, the level counted from 1, "/" and the level count.
// The random digit search and word search open with kCompletedText, the series with kSeriesCompletedText.
inline constexpr const char* kCompletedText = "You've have completed the LEVEL ";
inline constexpr const char* kSeriesCompletedText = "You have completed the LEVEL ";
std::string CompletedMessage(const char* opening, int level, int levelCount);

// The tail of every release check: the slide ends (touch given back unless every answer is found), and with
// every answer found the level ends (FinishLevel) with the panel's title and CompletedMessage. True when the level
// ended.
bool EndCheck(SlideSelection& slide, bool allFound, const std::string& levelKey, int level, int levelCount,
              const std::string& title, const char* opening);

// --- The label block above the grid ---

// Labels in rows of perRow across the width's WIDTH_R share, each labelW wide and rowH (labelW x the sprite's
// height / width) high, the first row's centres half a row under topY; a last, partial row spreads its labels
// with equal gaps at both ends and between them. Centres in screen pixels (y upwards); rowCount rows in all.
struct LabelLayout {
  int perRow = 0;
  float labelW = 0;
  float rowH = 0;
  std::vector<std::vector<eng::Vec2>> rows;
  int rowCount = 0;
  // The y under the last row's centre by rows rows' height.
  float Below(float rows) const;
  float topY = 0;
};
LabelLayout LayOutLabels(int n, int perRow, float W, float spriteAspect, float topY);

// Colours the cells of the placed answer that reads as text (in any case), if any.
template <class Placed>
void ColorAnswerCells(SlideSelection& slide, const Placed& placed, const std::string& text, eng::Color color) {
  std::string want = Common::Lower(text);
  for (const auto& answer : placed)
    if (Common::Lower(answer.originalStr) == want) {
      for (const Coord& c : answer.lst) slide.SetCellColor(c.i, c.j, color);
      return;
    }
}

// The pixel size of a template's root sprite, read from a throwaway copy; false when it has none.
bool TemplateSpriteSize(const eng::Template* tpl, float& w, float& h);

// A board cell: a sprite with a text child, and a box collider that covers the whole cell pitch (the sprite is
// cellRatio of it), so that a press anywhere on the grid lands on a board object and the camera zoom does not
// take a slide over letters for a pan.
eng::GameObject* MakeBoardCell(eng::Engine& e, const std::string& name, const std::string& sprite, int order,
                               float textSize, eng::Color textColor, float cellRatio,
                               eng::Color tint = eng::Color::White());
// The board background template's object.
eng::GameObject* MakeBoardBackground(eng::Engine& e, const std::string& name, int order);
// The index of a label not found yet (bDone false), drawn uniformly among them; -1 when every label is found.
template <class Labels> int PickUnfound(const Labels& labels) {
  std::vector<size_t> open;
  for (size_t k = 0; k < labels.size(); ++k)
    if (!labels[k].bDone) open.push_back(k);
  if (open.empty()) return -1;
  return static_cast<int>(open[static_cast<size_t>(Common::RndInt(0, static_cast<int>(open.size())))]);
}

// Whether every label is found (bDone).
template <class Labels> bool AllDone(const Labels& labels) {
  for (const auto& l : labels)
    if (!l.bDone) return false;
  return true;
}

// The line colour of a slot: the table's colours in turn, starting again after the last.
template <class Colors> eng::Color CycleColor(const Colors& table, int index) {
  int n = static_cast<int>(table.size());
  return table[static_cast<size_t>(((index % n) + n) % n)];
}

// "lineRens" under the controller with count empty two-point line slots with round ends.
eng::GameObject* AddLineSlots(eng::Engine& e, eng::GameObject* controllerObject, int count);

}  // namespace searchkit
