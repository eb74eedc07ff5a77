// The boards' tile and its touch component (see Tile.h).
#include "shell/Tile.h"

#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "shell/CommonSprites.h"
#include "shell/Frame.h"

// Builds a board tile from a look and turns engine touch callbacks into calls of the mode's
// handlers. MakeTile makes the sprite, optional text and collider; CellTouch::Add attaches the
// touch part separately, and the mode may then set its cell and other handlers. Each callback
// passes its guards before the handler sees the tile.
eng::GameObject* MakeTile(eng::Engine& e, const TileLook& look) {
  eng::GameObject* root = nullptr;
  if (look.text) {
    root = Common::MakeSpriteWithText(e, look.name, look.sprite, look.order, look.textSize, look.textColor,
                                             look.tint);
  } else {
    root = e.CreateObject(look.name);
    auto* sr = root->AddComponent<eng::SpriteRenderer>();
    sr->sprite = look.sprite.empty() ? nullptr : e.GetSprite(look.sprite);
    sr->color = look.tint;
    sr->sortingOrder = look.order;
  }
  if (look.collider) {
    eng::Vec2 size = look.touchSize;
    // One side at zero or below is enough to drop the whole given size, so {2, 0} also takes the
    // sprite's.
    if (size.x <= 0 || size.y <= 0) {
      auto* sr = root->GetComponent<eng::SpriteRenderer>();
      eng::Sprite* s = sr ? sr->sprite : nullptr;
      // Pixels become local units: a 128-pixel side at 100 pixels per unit gives 1.28.
      size = s && s->width > 0 ? eng::Vec2{static_cast<float>(s->width) / s->pixelsPerUnit,
                                           static_cast<float>(s->height) / s->pixelsPerUnit}
                               : eng::Vec2{1, 1};
    }
    root->AddComponent<eng::BoxCollider2D>()->size = size;
  }
  return root;
}

CellTouch* CellTouch::Add(eng::GameObject* tile, Sound sound, Handler onDown) {
  auto* t = tile->AddComponent<CellTouch>();
  t->sound = sound;
  t->onDown = std::move(onDown);
  return t;
}

void CellTouch::OnTouchDown() {
  // The guards come before the sound, so a refused touch is silent as well as without effect.
  if (!onDown || (!underInterface && eng::IsPointerOverUI()) || !Frame::TouchAllowed()) return;
  if (sound == Sound::Touch) Common::TouchSound();
  else if (sound == Sound::Cell) Common::CellTouchSound();
  onDown(*this);
}

void CellTouch::OnTouchEnter() {
  if (!onEnter || (!underInterface && eng::IsPointerOverUI()) || !Frame::TouchAllowed()) return;
  onEnter(*this);
}

void CellTouch::OnTouchUp() {
  if (!onUp || (!underInterface && eng::IsPointerOverUI())) return;
  onUp(*this);
}

bool CellTouch::PressMissedTiles(const eng::Rect& boardArea) {
  eng::Engine& e = eng::Engine::Get();
  if (!e.input().GetMouseButtonDown(0) || eng::IsPointerOverUI() || !Frame::TouchAllowed()) return false;
  eng::Vec2 screen = e.input().mousePosition();
  // The raycast needs world coordinates, while boardArea is tested against the raw screen point.
  eng::Vec3 world = Common::WorldOf(screen);
  // A hit tile's own touch acts instead.
  if (eng::Physics2D::Raycast({world.x, world.y})) return false;
  return boardArea.Contains(screen);
}
