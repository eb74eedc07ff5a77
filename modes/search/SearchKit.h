// What the three search boards share: how a sliding selection joins the frame, the end of a level, screen and
// world points, template shapes and the scene data they all build (sprites with a text child, the board
// background, the line slots).
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"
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

// "lineRens" under the controller with count empty two-point line slots with round ends.
eng::GameObject* AddLineSlots(eng::Engine& e, eng::GameObject* controllerObject, int count);

}  // namespace searchkit
