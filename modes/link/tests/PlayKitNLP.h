// Shared steps of number link's play tests: a resource root holding fixture levels, the way from the mode list
// through the pack list into a board, and taps on cells and keys at their screen points.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/link/CommonNLP.h"
#include "modes/link/GameSceneNLP.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"
#include "tests/common/PlayKit.h"

namespace playnlp {

namespace fs = std::filesystem;

using playkit::RegisterGame;

// A resource root with the game's assets and pack 0 holding the given text (none at all for "-"), removed with it.
struct FixtureRoot {
  fs::path root;
  explicit FixtureRoot(const std::string& pack0Text, const std::string& tag = "nlp") {
    root = playkit::MakeRoot(tag, "Data/NLP/Pack0/lst_pack0", pack0Text == "-" ? nullptr : &pack0Text);
  }
  ~FixtureRoot() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

using playkit::OptionsFor;

// From the mode list through pack's button into "GameScene", past the how-to-play guide of a first play.
// Use with ASSERT_NO_FATAL_FAILURE.
inline void OpenPack(eng::testing::Harness& h, int pack) {
  ASSERT_NO_FATAL_FAILURE(playkit::TapPack(h, CommonNLP::MODE, pack, 0.8));
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  if (eng::GameObject* alert = h.Find("canvasAlert"); alert && alert->activeInHierarchy()) {
    ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
    h.Seconds(0.5);
  }
  ASSERT_TRUE(GameScene::Inst && GameScene::Inst->touchAllowedState);
  ASSERT_TRUE(GameSceneNLP::Inst && GameSceneNLP::Inst->boardBuilt);
}

// A world point in screenshot pixels (origin top left).
inline eng::Vec2 ShotPoint(eng::testing::Harness& h, eng::Vec3 world) {
  eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint(world);
  return {s.x, static_cast<float>(h.engine().screen().height) - s.y};
}

inline void TapCell(eng::testing::Harness& h, int r, int c) {
  eng::Vec2 p = ShotPoint(h, GameSceneNLP::Inst->cellPositions[r][c]);
  h.Tap(p.x, p.y);
  h.Frames(1);
}

inline void TapKey(eng::testing::Harness& h, int digit) {
  eng::Vec2 p = ShotPoint(h, GameSceneNLP::Inst->padPositions[digit / 5][digit % 5]);
  h.Tap(p.x, p.y);
  h.Frames(1);
}

// Types a number key by key.
inline void TypeNumber(eng::testing::Harness& h, const std::string& digits) {
  for (char d : digits) TapKey(h, d - '0');
}

// The level line of a chain of cells, with the numbers at the positions in shown (1-based) given.
inline std::string LineOf(const std::vector<CellPos>& chain, const std::vector<int>& shown) {
  std::vector<bool> marks(chain.size(), false);
  for (int n : shown) marks[static_cast<size_t>(n - 1)] = true;
  return CommonNLP::FormatLevelLine(chain, marks);
}

// The rows x cols board walked row by row, turning at each end.
inline std::vector<CellPos> Snake(int rows, int cols) {
  std::vector<CellPos> out;
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) out.emplace_back(r, r % 2 == 0 ? k : cols - 1 - k);
  return out;
}

inline eng::TextMesh* TileText(int r, int c) {
  eng::GameObject* t = GameSceneNLP::Inst->tiles[r][c];
  return t ? t->GetComponentInChildren<eng::TextMesh>(true) : nullptr;
}

inline eng::Color TileColor(int r, int c) {
  return GameSceneNLP::Inst->tiles[r][c]->GetComponent<eng::SpriteRenderer>()->color;
}

// The tint a template gives its tiles.
inline eng::Color LookColor(const eng::Template* tpl) { return GameSceneNLP::Inst->LookOf(tpl).color; }

inline bool LineShown(int index) {
  eng::LineRenderer* lr = GameSceneNLP::Inst->lines[static_cast<size_t>(index)];
  return lr->gameObject()->activeSelf() && lr->positionCount() == 2;
}

// The indices of the link lines shown, in order.
inline std::vector<int> ShownLinks() {
  std::vector<int> out;
  for (size_t k = 0; k < GameSceneNLP::Inst->lines.size(); ++k)
    if (LineShown(static_cast<int>(k))) out.push_back(static_cast<int>(k));
  return out;
}

}  // namespace playnlp
