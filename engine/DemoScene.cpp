// The demo scene's content; it stands on the engine alone.
#include "engine/DemoScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UI.h"

namespace eng {

namespace {

// Start dereferences button, so both pointers must be set before it runs. The handler captures
// this, so the component must live as long as the button can call it.
class DemoClicks : public Component {
public:
  Text* label = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  void Start() override {
    button->AddListener([this] {
      ++clicks;
      label->text = "Clicks: " + std::to_string(clicks);
    });
  }
};

// Either sprite will do, because the cells are scaled by the sprite's own width.
Sprite* CellSprite(Engine& e) {
  if (Sprite* s = e.GetSprite("cell")) return s;
  return e.MakeSolidSprite("demo_cell", 100, 100, Color::White());
}

}  // namespace

void BuildDemoContent(Engine& e, int sprites, int texts, int lines) {
  Camera& cam = e.mainCamera();
  // Half the screen height at 100 pixels to a unit: a 1334-pixel screen gives 6.67.
  cam.orthographicSize = e.screen().height / 100.0f * 0.5f;
  Sprite* cell = CellSprite(e);
  const int cols = 10;
  // Dividing by one more than the columns leaves a full pitch between the outer cell centres and
  // the screen edges. At 750 pixels wide the pitch is 7.5 / 11, about 0.68 units.
  float pitch = e.screen().width / 100.0f / (cols + 1);
  auto cellPos = [&](int i) {
    int row = i / cols, col = i % cols;
    // Columns are centred on x = 0 and rows go down from two units below the top. Index 13 is row
    // 1, column 3, so x is -1.5 pitches.
    return Vec3((col - (cols - 1) / 2.0f) * pitch, cam.orthographicSize - 2.0f - row * pitch);
  };
  GameObject* board = e.CreateObject("board");
  for (int i = 0; i < sprites; ++i) {
    GameObject* o = e.CreateObject("cell_" + std::to_string(i), board);
    o->transform.localPosition = cellPos(i);
    // Makes the cell nine tenths of a pitch wide, leaving a gap between neighbours. With a
    // 100-pixel sprite and a pitch of 0.68 the scale is about 0.61.
    float s = pitch * 0.9f * 100.0f / cell->width;
    o->transform.localScale = {s, s, 1};
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = cell;
    // The remainders keep red within 90..249 and green within 120..239, so neither cast can wrap.
    // Cell 5 gets 115 and 145.
    sr->color = Color(static_cast<uint8_t>(90 + (i * 37) % 160), static_cast<uint8_t>(120 + (i * 53) % 120), 220, 255);
    sr->sortingOrder = 10;
  }
  for (int i = 0; i < texts; ++i) {
    GameObject* o = e.CreateObject("label_" + std::to_string(i), board);
    o->transform.localPosition = cellPos(i);
    auto* tm = o->AddComponent<TextMesh>();
    // Letters start over after Z: label 26 is A again, and label 59 is H.
    tm->text = std::string(1, static_cast<char>('A' + i % 26));
    tm->size = pitch * 0.6f;
    tm->color = Color(30, 30, 60, 255);
    tm->sortingOrder = 11;
  }
  for (int i = 0; i < lines; ++i) {
    GameObject* o = e.CreateObject("line_" + std::to_string(i), board);
    auto* lr = o->AddComponent<LineRenderer>();
    lr->SetPositionCount(2);
    Vec3 a = cellPos((i * 7) % std::max(1, sprites)), b = cellPos((i * 7 + 23) % std::max(1, sprites));
    lr->SetPosition(0, a);
    lr->SetPosition(1, b);
    lr->startWidth = lr->endWidth = pitch * 0.5f;
    lr->startColor = Color(215, 38, 49, 128);
    lr->endColor = Color(18, 164, 217, 128);
    lr->numCapVertices = 4;
    lr->sortingOrder = 12;
  }

  GameObject* canvasObj = e.CreateObject("canvasDemo");
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->referenceHeight = 1334;
  GameObject* title = AddRectObject(e, "txtTitle", canvasObj, {0.5f, 1}, {0, -60}, {700, 80});
  auto* tt = title->AddComponent<Text>();
  tt->text = "Puzzles";
  tt->fontSize = 56;
  tt->bold = true;
  GameObject* btn = AddRectObject(e, "btnDemo", canvasObj, {0.5f, 0}, {0, 160}, {360, 110});
  btn->AddComponent<Image>()->color = Color(242, 153, 74, 255);
  auto* button = btn->AddComponent<Button>();
  GameObject* btnLabel = AddRectObject(e, "txtLabel", btn, {0.5f, 0.5f}, {0, 0}, {340, 100});
  auto* bl = btnLabel->AddComponent<Text>();
  bl->text = "Tap me";
  bl->fontSize = 40;
  bl->color = Color(30, 30, 60, 255);
  GameObject* clicks = AddRectObject(e, "txtClicks", canvasObj, {0.5f, 0}, {0, 60}, {600, 60});
  auto* ct = clicks->AddComponent<Text>();
  ct->text = "Clicks: 0";
  ct->fontSize = 36;
  // The component is added once the label and button exist, and gets both pointers straight away,
  // ahead of its Start.
  auto* demo = canvasObj->AddComponent<DemoClicks>();
  demo->label = ct;
  demo->button = button;
}

void RegisterDemoScene() {
  // Sixty cells fill six rows of ten, and sixty letters land on the same positions, one to a cell.
  Engine::RegisterScene("DemoScene", [](Engine& e) { BuildDemoContent(e, 60, 60, 6); });
}

}  // namespace eng
