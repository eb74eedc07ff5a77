// Shared steps of the colour-knot play tests: a board opened on a level of a temp resource root (or the shipped
// files), cell centres on the screen, and strokes the way a finger draws them: down on one cell, moves through
// each cell of a route, up on the last.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/link/CommonZB.h"
#include "modes/link/GameSceneZB.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"
#include "tests/common/PlayKit.h"

namespace zbplay {

namespace fs = std::filesystem;

using playkit::RegisterGame;

using playkit::MakeRoot;

// The store as the pack list leaves it for a size set and pack, past the mode's first-play guide.
inline void ChoosePack(eng::testing::Harness& h, const std::string& set, int pack) {
  auto& s = h.store();
  s.SetInt("CURRENT_GAME_ID", 3);
  s.SetInt("FIRST_PLAY_3", 1);
  s.SetString("ZB_DES_STR", set);
  s.SetInt("ZB_CURR_PACK", pack);
  s.SetString("ZB_CURR_DATA_DIR", "Data/ZB/" + set + "/f_" + set + "_" + std::to_string(pack));
  s.SetString("LAST_SCENE", "ZBPackScene");
}

// A cell's centre in input coordinates (screen pixels, y upwards).
inline eng::Vec2 CellPoint(eng::testing::Harness& h, CellPos c) {
  const GameSceneZB* zb = GameSceneZB::Inst;
  return h.engine().mainCamera().WorldToScreenPoint(zb->cellPositions[c.i][c.j]).xy();
}

// Down on the first cell, through every cell of the route in a few moves each, up on the last.
inline void Stroke(eng::testing::Harness& h, const std::vector<CellPos>& route) {
  eng::Input& in = h.engine().input();
  eng::Vec2 p = CellPoint(h, route.front());
  in.Queue({eng::PointerKind::Down, 0, p});
  h.Frames(1);
  for (size_t k = 1; k < route.size(); ++k) {
    eng::Vec2 a = CellPoint(h, route[k - 1]), b = CellPoint(h, route[k]);
    for (int s = 1; s <= 3; ++s) {
      in.Queue({eng::PointerKind::Move, 0, a + (b - a) * (static_cast<float>(s) / 3.0f)});
      h.Frames(1);
    }
  }
  in.Queue({eng::PointerKind::Up, 0, CellPoint(h, route.back())});
  h.Frames(1);
}

// The pair a knot cell belongs to, as the board read it.
inline int PairAt(CellPos c) { return GameSceneZB::Inst->cells[c.i][c.j].pairIndex; }

inline std::string PathText(const std::vector<CellPos>& p) {
  std::string s;
  for (const CellPos& c : p) s += (s.empty() ? "" : ",") + std::to_string(c.i) + "-" + std::to_string(c.j);
  return s;
}

// The sprite colour of a board object.
inline eng::Color ColourOf(eng::GameObject* obj) {
  auto* sr = obj ? obj->GetComponent<eng::SpriteRenderer>() : nullptr;
  return sr ? sr->color : eng::Color{0, 0, 0, 0};
}

// Whether an object the board still holds (it forgets the ones it destroys) is on the scene.
inline bool Live(eng::testing::Harness& h, eng::GameObject* obj) { return obj && h.engine().IsAlive(obj); }

}  // namespace zbplay
