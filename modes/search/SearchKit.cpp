// The search boards' shared pieces.
#include "modes/search/SearchKit.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "shell/Frame.h"
#include "shell/Tile.h"

namespace searchkit {

// --- Joining the frame ---

void JoinFrame(SlideSelection& slide, SlideText text, std::function<eng::Color(int)> lineColor,
               std::function<void(const std::string&)> check) {
  // All seven hooks are set here. Until touchAllowed is set, SlideSelection::Frame returns at
  // once, so a board that has not joined the frame reads no input.
  slide.hooks.touchAllowed = [] { return Frame::TouchAllowed(); };
  slide.hooks.setTouchAllowed = [](bool on) { Frame::AllowTouch(on); };
  if (text == SlideText::Series) {
    slide.hooks.showSlideText = [](const std::string& t) { Frame::SetSeriesSlideText(t); };
    slide.hooks.onPress = [] { Frame::ShowSeriesSlide(true); };
    slide.hooks.onRelease = [] { Frame::ShowSeriesSlide(false); };
  } else {
    slide.hooks.showSlideText = [](const std::string& t) { Frame::SetSlideText(t); };
    slide.hooks.onPress = [] { Frame::ShowTopSlide(true); };
    slide.hooks.onRelease = [] { Frame::ShowTopSlide(false); };
  }
  // Called with the current line index on every frame of a drag, and that index can pass the last
  // slot the scene provides, so the function must accept any index from 0 up.
  slide.hooks.lineColor = std::move(lineColor);
  slide.hooks.check = std::move(check);
}

void FinishLevel(const std::string& levelKey, int level, int maxLevel, const std::string& title,
                 const std::string& message) {
  Frame::FinishOwnLevel(2.0f, levelKey, level, maxLevel, title, message);
}

std::string CompletedMessage(const char* opening, int level, int levelCount) {
  // The level is counted from 0: level 4 of 200 ends the text with "5/200".
  return opening + std::to_string(level + 1) + "/" + std::to_string(levelCount);
}

bool EndCheck(SlideSelection& slide, bool allFound, const std::string& levelKey, int level, int levelCount,
              const std::string& title, const char* opening) {
  // The slide is closed first in both cases, which empties its cells and the slide text. With
  // every answer found it gets false and leaves the touch flag alone, so no new slide is let in
  // before the level ends.
  slide.EndCheck(!allFound);
  if (!allFound) return false;
  FinishLevel(levelKey, level, levelCount, title, CompletedMessage(opening, level, levelCount));
  return true;
}

// --- The label block ---

float LabelLayout::Below(float rowsDown) const {
  // The first three terms give the last row's centre. With topY 1000, rowH 40 and 3 rows that is
  // 1000 - 20 - 80 = 900, so Below(0.5) gives 880, the block's lower edge. With no rows Below(0.5)
  // is topY itself.
  return topY - rowH / 2.0f - static_cast<float>(rowCount - 1) * rowH - rowH * rowsDown;
}

LabelLayout LayOutLabels(int n, int perRow, float W, float spriteAspect, float topY) {
  LabelLayout out;
  out.perRow = perRow;
  out.topY = topY;
  // perRow must be above 0, as it divides here and in labelW. Ten labels at 4 per row give 2 full
  // rows and a rest of 2.
  int fullRows = n / out.perRow;
  int rest = n - out.perRow * fullRows;
  out.labelW = SearchBoard::WIDTH_R * W / static_cast<float>(out.perRow);
  out.rowH = out.labelW * spriteAspect;
  float margin = (W - SearchBoard::WIDTH_R * W) / 2.0f;
  int rowCount = 0;
  for (; rowCount < fullRows; ++rowCount) {
    float y = topY - out.rowH / 2.0f - static_cast<float>(rowCount) * out.rowH;
    std::vector<eng::Vec2> row;
    for (int c = 0; c < out.perRow; ++c) row.push_back({margin + out.labelW * (static_cast<float>(c) + 0.5f), y});
    out.rows.push_back(std::move(row));
  }
  // With a rest of 0 no row is added, so rowCount stays equal to the rows that hold labels and
  // Below measures from a real row.
  if (rest > 0 && rest < out.perRow) {
    float y = topY - out.rowH / 2.0f - static_cast<float>(rowCount) * out.rowH;
    // The width left over is shared by rest + 1 gaps. With W 1000, 4 per row and a rest of 2, the
    // margin is 20, labelW 240 and the gap (960 - 480) / 3 = 160, which puts the centres at x 300
    // and 700.
    float gap = (W - 2.0f * margin - out.labelW * static_cast<float>(rest)) / static_cast<float>(rest + 1);
    std::vector<eng::Vec2> row;
    for (int c = 0; c < rest; ++c)
      row.push_back({margin + gap * static_cast<float>(c + 1) + out.labelW * (static_cast<float>(c) + 0.5f), y});
    out.rows.push_back(std::move(row));
    ++rowCount;
  }
  out.rowCount = rowCount;
  return out;
}

bool TemplateSpriteSize(const eng::Template* tpl, float& w, float& h) {
  eng::Sprite* sprite = Common::TemplateSprite(tpl);
  // On false w and h keep the caller's values. Sizes of 0 are refused too, so a height / width
  // ratio taken after true never divides by 0.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
  w = static_cast<float>(sprite->width);
  h = static_cast<float>(sprite->height);
  return true;
}

eng::GameObject* MakeBoardCell(eng::Engine& e, const std::string& name, const std::string& sprite, int order,
                               float textSize, eng::Color textColor, float cellRatio, eng::Color tint) {
  // InstGO scales the sprite's pixel width to the cell's size, so in the sprite's local units (100 pixels each) the
  // pitch is that width / 100 / cellRatio; a square, like the cell squares FindCell tests.
  eng::Sprite* picture = sprite.empty() ? nullptr : e.GetSprite(sprite);
  float spriteW = picture && picture->width > 0 ? static_cast<float>(picture->width) : 100.0f;
  // A sprite 196 pixels wide at a ratio of 0.98 gives 1.96 / 0.98 = 2 units. Without a usable
  // picture the side starts from 100 pixels, one unit, and a ratio of 0 or less counts as 1.
  float side = spriteW / 100.0f / (cellRatio > 0 ? cellRatio : 1.0f);
  TileLook look;
  look.name = name;
  look.sprite = sprite;
  look.order = order;
  look.tint = tint;
  look.textSize = textSize;
  look.textColor = textColor;
  look.touchSize = {side, side};
  return MakeTile(e, look);
}

eng::GameObject* MakeBoardBackground(eng::Engine& e, const std::string& name, int order) {
  eng::GameObject* root = e.CreateObject(name);
  auto* sr = root->AddComponent<eng::SpriteRenderer>();
  sr->sprite = e.GetSprite("big_bg");
  sr->sortingOrder = order;
  return root;
}

eng::GameObject* AddLineSlots(eng::Engine& e, eng::GameObject* controllerObject, int count) {
  eng::GameObject* lineRens = e.CreateObject("lineRens", controllerObject);
  for (int k = 0; k < count; ++k) {
    // Child order matters: SetupLines collects the slots in this order, and SlotAt carries the
    // numbering on from the last one. Sorting order and width are left to SetupLines.
    eng::GameObject* slot = e.CreateObject("line" + std::to_string(k), lineRens);
    auto* lr = slot->AddComponent<eng::LineRenderer>();
    lr->numCapVertices = 6;
    // No points means nothing is drawn until DrawLine gives the slot its two ends.
    lr->SetPositionCount(0);
  }
  return lineRens;
}

}  // namespace searchkit
