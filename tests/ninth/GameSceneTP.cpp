// The tap-order board (see GameSceneTP.h), on the frame's services and the shared tile.
#include "tests/ninth/GameSceneTP.h"

#include <string>

#include "engine/Render.h"
#include "shell/Common.h"
#include "shell/Frame.h"
#include "shell/Tile.h"
#include "tests/ninth/CommonTP.h"

// Runs a tap-order level from its file to its finish. Start reads the numbers and lays out one
// tile for each, TapTile compares the tapped column's number with next and moves it on, and
// ShowHint colours the tile that next names. The remaining count is derived from next each time it
// is shown.
void GameSceneTP::Awake() { eng::ClaimInstance(Inst, this); }

void GameSceneTP::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneTP::Start() {
  // A second instance, which did not become Inst, builds no board.
  if (Inst != this) return;
  std::string path = Common::GetKeyStr(Common::KEY_CURR_DATA_DIR).value_or("") + std::to_string(Frame::CurrentLevel());
  std::optional<std::vector<int>> read = CommonTP::ReadLevel(path);
  if (!read) {
    Frame::LeaveLevel("tap order", path, "LevelPackScene");
    return;
  }
  numbers = *read;
  eng::Engine& e = eng::Engine::Get();
  const float W = static_cast<float>(e.screen().width), H = static_cast<float>(e.screen().height);
  // Dividing by n + 1 leaves a margin at both ends: 3 tiles on a 750 px screen have a pitch of
  // 187.5 and centres at 187.5, 375 and 562.5.
  const float pitch = W / static_cast<float>(numbers.size() + 1);
  for (size_t k = 0; k < numbers.size(); ++k) {
    eng::Vec3 at = Common::WorldOf({pitch * static_cast<float>(k + 1), H / 2});
    eng::GameObject* tile = Common::InstGO(tilePrefab, at.x, at.y, pitch * 0.9f, Common::Z_ORDER);
    if (!tile) continue;
    tile->name = "tileTP" + std::to_string(k);
    if (auto* t = Common::TextOf(tile)) t->text = std::to_string(numbers[k]);
    if (auto* touch = tile->GetComponent<CellTouch>()) touch->cell = {0, static_cast<int>(k)};
    tiles.push_back(tile);
  }
  boardBuilt = true;
  ShowLeft();
}

void GameSceneTP::ShowLeft() { Frame::SetCountText(std::to_string(static_cast<int>(numbers.size()) - next + 1)); }

void GameSceneTP::TapTile(int column) {
  if (!boardBuilt || column < 0 || column >= static_cast<int>(numbers.size())) return;
  if (numbers[static_cast<size_t>(column)] != next) return;
  if (auto* sr = tiles[static_cast<size_t>(column)]->GetComponent<eng::SpriteRenderer>()) sr->color = kDone;
  ++next;
  ShowLeft();
  // With 3 tiles the last right tap makes next 4, and touch is switched off before the finish is
  // asked for.
  if (next > static_cast<int>(numbers.size())) {
    Frame::AllowTouch(false);
    Frame::FinishLevel(1.0f);
  }
}

void GameSceneTP::ShowHint() {
  for (size_t k = 0; k < numbers.size(); ++k)
    if (numbers[k] == next)
      if (auto* sr = tiles[k]->GetComponent<eng::SpriteRenderer>()) sr->color = kHint;
}
