// Building blocks of the scene builders: canvases, rectangles, images, texts and buttons in the game's one
// style, laid out in units of the 1334-pixel reference height.
#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace kit {

constexpr float kRefHeight = 1334.0f;

// The palette of the interface (matches assets/palette.json).
struct Palette {
  static constexpr eng::Color background{22, 28, 56, 255};
  static constexpr eng::Color surface{35, 44, 86, 255};
  static constexpr eng::Color panel{247, 247, 252, 255};
  static constexpr eng::Color primary{76, 95, 213, 255};
  static constexpr eng::Color accent{255, 176, 59, 255};
  static constexpr eng::Color gold{255, 206, 79, 255};
  static constexpr eng::Color textLight{245, 246, 255, 255};
  static constexpr eng::Color textDark{30, 35, 66, 255};
  static constexpr eng::Color textMuted{178, 186, 224, 255};
  static constexpr eng::Color success{60, 196, 124, 255};
  static constexpr eng::Color dim{0, 0, 0, 160};
};

// A full-screen background picture that covers any screen shape.
eng::GameObject* AddBackground(eng::Engine& e, eng::GameObject* canvas, const std::string& sprite);

// A screen-space canvas scaled to the reference height.
eng::GameObject* AddCanvas(eng::Engine& e, const std::string& name, int sortingOrder);
// A rectangle anchored at a point of its parent (fractions), offset and sized in reference units.
eng::GameObject* AddRect(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                         eng::Vec2 pos, eng::Vec2 size);
// A rectangle that fills its parent.
eng::GameObject* AddFill(eng::Engine& e, const std::string& name, eng::GameObject* parent);
eng::Image* AddImage(eng::GameObject* obj, const std::string& sprite, eng::Color color = eng::Color::White());
eng::Text* AddText(eng::GameObject* obj, const std::string& text, float size, eng::Color color,
                   eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false);
// A button with a sprite frame and an optional centred label child named "txtLabel".
eng::Button* AddButton(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                       eng::Vec2 pos, eng::Vec2 size, const std::string& sprite, const std::string& label = "",
                       float labelSize = 36, eng::Color labelColor = Palette::textDark);

// The head of a list screen: a canvas with the menu background, the back button at the top left, and the title
// (bold) with the subtitle under it.
struct ListHead {
  eng::GameObject* canvas = nullptr;
  eng::Button* btnBack = nullptr;
  eng::Text* title = nullptr;
};
ListHead AddListHead(eng::Engine& e, const std::string& canvasName, const std::string& title,
                     const std::string& subtitle);

// The y of row i of a column of count equal rows centred between a top and a bottom margin (reference units from
// the top edge, negative downwards as the rectangles of a canvas anchored at its top are placed).
float RowY(int i, int count, float top, float bottom, float pitch);

}  // namespace kit
