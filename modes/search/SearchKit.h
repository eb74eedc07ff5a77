// Small pieces the three search boards share: case folding, screen and world points, template shapes and the
// scene data they all build (sprites with a text child, the board background, the line slots).
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "shell/Common.h"

namespace searchkit {

std::string Lower(std::string s);
std::string Upper(std::string s);

// Through the main camera, at z = 0.
eng::Vec3 WorldOf(eng::Vec2 screen);
eng::Vec2 ScreenOf(eng::Vec3 world);

// The text mesh of a board object (on it or a child, active or not).
eng::TextMesh* TextOf(eng::GameObject* obj);
// The pixel size of a template's root sprite, read from a throwaway copy; false when it has none.
bool TemplateSpriteSize(const eng::Template* tpl, float& w, float& h);

// A sprite at a sorting order with one text child named "txt" one order above it: every cell and label template.
eng::GameObject* MakeSpriteWithText(eng::Engine& e, const std::string& name, const std::string& sprite, int order,
                                    float textSize, eng::Color textColor, eng::Color tint = eng::Color::White());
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
