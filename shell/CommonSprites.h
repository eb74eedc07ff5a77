// Sprite objects, screen and world points, the shared sounds and the store page: part of Common
// (shell/Common.h).
#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace eng {
class TextMesh;
}

namespace Common {

eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, int order);
// A sprite (by name, none for "") at a sorting order, tinted, with one bold text child named "txt" one order
// above it: the cell, label, box and tile templates of the boards.
eng::GameObject* MakeSpriteWithText(eng::Engine& e, const std::string& name, const std::string& sprite,
                                           int order, float textSize, eng::Color textColor,
                                           eng::Color tint = eng::Color::White());
// The sprite of a template's root (nullptr for none), read from a throwaway copy switched off at once so that
// nothing can touch or draw it.
eng::Sprite* TemplateSprite(const eng::Template* tpl);
// Through the main camera, at z = 0: the world point under a screen point, and a world point's screen point.
eng::Vec3 WorldOf(eng::Vec2 screen);
eng::Vec2 ScreenOf(eng::Vec3 world);
// The text mesh of a board object (on it or a child, active or not); nullptr for none.
eng::TextMesh* TextOf(eng::GameObject* obj);

// --- Sounds and store page ---
void PlayClick();
void TouchSound();
void CellTouchSound();
inline void RightSound() {}
void Rate();

}  // namespace Common
