// The full-screen overlay in which the stand-in ad networks play their ads (clients layer, engine objects only).
#include "clients/AdOverlay.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace clients {

namespace {
// Set at the end of Open and cleared by Close, OnDestroy and the destructor, so whichever runs
// first drops the pointer. While it is set, Open refuses a second overlay.
AdOverlay* gCurrent = nullptr;

eng::Text* Label(eng::GameObject* o, const std::string& s, float size, eng::Color c, bool bold) {
  auto* t = o->AddComponent<eng::Text>();
  t->text = s;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  return t;
}
}  // namespace

AdOverlay* AdOverlay::Current() { return gCurrent; }

AdOverlay* AdOverlay::Open(const std::string& title, const std::string& detail, double seconds, bool rewarded,
                           const std::string& forced, std::function<void(bool)> onClosed) {
  eng::Engine& e = eng::Engine::Get();
  // One ad at a time, as on a device: a second show while one plays replaces nothing and is closed unseen.
  if (gCurrent) {
    // Runs inside Open, before the caller has its nullptr back, so a caller must be ready for
    // onClosed during the call itself.
    if (onClosed) onClosed(false);
    return nullptr;
  }
  eng::GameObject* root = e.CreateObject("adOverlay");
  e.DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceHeight = 1334;
  canvas->sortingOrder = 1000;
  root->AddComponent<eng::RectTransform>()->Stretch();
  auto* shade = root->AddComponent<eng::Image>();
  shade->color = {10, 12, 22, 255};

  // The game's own card and button art when it is there; plain colours otherwise.
  eng::GameObject* card = eng::AddRectObject(e, "adCard", root, {0.5f, 0.5f}, {0, 40}, {600, 680});
  auto* cardImg = card->AddComponent<eng::Image>();
  cardImg->sprite = e.GetSprite("panel");
  if (!cardImg->sprite) cardImg->color = {236, 238, 246, 255};
  eng::GameObject* tag = eng::AddRectObject(e, "adTag", card, {0.5f, 1}, {0, -68}, {520, 60});
  Label(tag, rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", 36, {245, 246, 250, 255}, true);
  eng::GameObject* t = eng::AddRectObject(e, "adTitle", card, {0.5f, 0.5f}, {0, 90}, {520, 80});
  Label(t, title, 46, {34, 38, 58, 255}, true);
  eng::GameObject* d = eng::AddRectObject(e, "adDetail", card, {0.5f, 0.5f}, {0, 20}, {520, 50});
  Label(d, detail, 26, {110, 116, 140, 255}, false);
  eng::GameObject* cd = eng::AddRectObject(e, "adCountdown", card, {0.5f, 0.5f}, {0, -140}, {520, 110});

  auto* self = root->AddComponent<AdOverlay>();
  // The label starts empty; Refresh at the end of Open fills it, so the first text does not wait
  // for an Update.
  self->countdown_ = Label(cd, "", 60, {242, 153, 74, 255}, true);
  eng::GameObject* btn = eng::AddRectObject(e, "adClose", root, {0.5f, 0}, {0, 170}, {300, 100});
  auto* btnImg = btn->AddComponent<eng::Image>();
  btnImg->sprite = e.GetSprite("btn_small");
  if (!btnImg->sprite) btnImg->color = {72, 99, 196, 255};
  btn->AddComponent<eng::Button>()->AddListener([self] { self->Close(); });
  eng::GameObject* bl = e.CreateObject("txtLabel", btn);
  bl->AddComponent<eng::RectTransform>()->Stretch();
  self->closeLabel_ = Label(bl, "", 36, {245, 246, 250, 255}, true);

  self->remaining_ = seconds;
  self->rewarded_ = rewarded;
  self->forced_ = forced;
  self->onClosed_ = std::move(onClosed);
  gCurrent = self;
  self->Refresh();
  return self;
}

void AdOverlay::Refresh() {
  // Rounds up, so 4.2 seconds left read as 5 and 0.3 still reads as 1. The 1e-9 keeps a tiny
  // rounding remainder from showing a second too many: 3.0000000001 gives 3, not 4.
  int left = static_cast<int>(std::ceil(remaining_ - 1e-9));
  if (countdown_) {
    if (left <= 0) countdown_->text = rewarded_ ? "REWARD EARNED" : "";
    else countdown_->text = (rewarded_ ? "REWARD IN " : "ENDS IN ") + std::to_string(left);
  }
  if (closeLabel_) closeLabel_->text = left > 0 ? "SKIP" : "CLOSE";
}

void AdOverlay::Update() {
  if (closed_) return;
  if (remaining_ > 0) {
    remaining_ -= eng::Engine::Get().deltaTime();
    if (remaining_ < 0) remaining_ = 0;
  }
  Refresh();
  // With "player" the overlay stays at zero until the button calls Close; any other value closes
  // it in the frame the countdown ends.
  if (remaining_ <= 0 && forced_ != "player") {
    // The forced outcomes end on their own when the countdown runs out.
    if (forced_ == "skipped") remaining_ = 1;
    Close();
  }
}

// Both the button and the countdown in Update end here; the first call wins and later ones return.
void AdOverlay::Close() {
  if (closed_) return;
  closed_ = true;
  bool completed = remaining_ <= 0;
  // Cleared before the callback runs, so that onClosed may open the next ad without being refused.
  if (gCurrent == this) gCurrent = nullptr;
  eng::Engine::Get().Destroy(gameObject());
  if (onClosed_) {
    auto fn = std::move(onClosed_);
    fn(completed);
  }
}

AdOverlay::~AdOverlay() {
  if (gCurrent == this) gCurrent = nullptr;
}

// Removal without Close frees the slot but leaves onClosed_ uncalled. The test against this keeps
// an old overlay from clearing a newer one.
void AdOverlay::OnDestroy() {
  if (gCurrent == this) gCurrent = nullptr;
}

}  // namespace clients
