// The first ad network's stand-in client (clients layer): loads, views and shows on the shared runtime.
#include "clients/FirstNet.h"

#include "clients/AdOverlay.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace firstnet {

using clients::Runtime;

namespace {

// Keeps the on-screen strip of a banner view in step with the view: seen only while shown and loaded.
class BannerStrip : public eng::Component {
public:
  // Weak, so the strip does not keep alive a view its owner has let go; once the lock fails,
  // Update hides the strip.
  std::weak_ptr<AdObject> view;
  bool* shown = nullptr;
  void Update() override {
    auto v = view.lock();
    // The order matters: shown points into the view itself, so it is read only after the lock has
    // succeeded and v holds the view.
    bool on = v && !v->IsDestroyed() && v->IsLoaded() && shown && *shown;
    if (eng::GameObject* strip = gameObject()->Find("adBannerStrip")) {
      if (strip->activeSelf() != on) strip->SetActive(on);
    }
  }
};
}  // namespace

// --- Initialisation and the main-thread queue ---

void Network::Initialize(std::function<void(InitializationStatus)> onComplete) {
  Runtime& rt = Runtime::Get();
  rt.Schedule(rt.settings.loadLatency, [&rt, onComplete = std::move(onComplete)] {
    // Set before the callback, so that IsInitialized is already true inside it.
    rt.firstInitialized = true;
    if (onComplete) onComplete(InitializationStatus{});
  });
}

bool Network::IsInitialized() { return Runtime::Get().firstInitialized; }

void MainThreadQueue::ExecuteInUpdate(std::function<void()> action) { Runtime::Get().PostToMain(std::move(action)); }

AdSize AdSize::SmartBanner() {
  const eng::Screen& s = eng::Engine::Get().screen();
  // Height in units of 1/160 inch. 1334 pixels at 326 dpi give about 655, so the banner is 50
  // units high, 101 pixels after the cut to int; 2048 pixels at 264 dpi give about 1241, so 90
  // units, 148 pixels. An unknown dpi counts as 160, one pixel per unit.
  float dp = static_cast<float>(s.height) * 160.0f / (s.dpi > 0 ? s.dpi : 160.0f);
  float hdp = dp > 720 ? 90.0f : 50.0f;
  return {s.width, static_cast<int>(hdp * (s.dpi > 0 ? s.dpi : 160.0f) / 160.0f)};
}

// --- Loads ---

void AdObject::StartLoad(std::function<void(bool)> onDone) {
  Runtime& rt = Runtime::Get();
  ++loadsStarted_;
  loaded_ = false;
  loading_ = true;
  // Drawn when the load starts and not when it ends, so for a given seed the outcomes follow the
  // order of the LoadAd calls.
  bool filled = rt.Chance(rt.settings.fillRate);
  // The object must be owned by a shared_ptr: otherwise weak stays empty and the result never
  // arrives.
  std::weak_ptr<AdObject> weak = weak_from_this();
  rt.Schedule(rt.settings.loadLatency, [weak, filled, onDone = std::move(onDone)] {
    // self holds the ad alive during onDone, which is why the callers can capture a bare this. An
    // ad gone or destroyed by now gets no event.
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->loading_ = false;
    self->loaded_ = filled;
    // Both flags are already set, so a listener of the event sees the new IsLoaded.
    onDone(filled);
  });
}

// --- Banner view ---

BannerView::BannerView(std::string unitId, AdSize size, AdPosition) : AdObject(std::move(unitId)), size_(size) {
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* root = e.CreateObject("adBanner");
  e.DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 900;
  root->AddComponent<eng::RectTransform>()->Stretch();
  eng::GameObject* strip = e.CreateObject("adBannerStrip", root);
  auto* rt = strip->AddComponent<eng::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {0, static_cast<float>(size.height)};
  strip->AddComponent<eng::Image>()->color = {236, 238, 244, 255};
  eng::GameObject* label = e.CreateObject("adBannerText", strip);
  label->AddComponent<eng::RectTransform>()->Stretch();
  auto* t = label->AddComponent<eng::Text>();
  t->text = "AD  \xC2\xB7  " + unitId_;
  t->fontSize = static_cast<float>(size.height) * 0.36f;
  t->color = {60, 64, 84, 255};
  strip->SetActive(false);
  viewId_ = root->Id();
  // the strip's component is added once the view is shared, in LoadAd
}

// The view object goes with the engine; a replaced view is removed by Destroy.
BannerView::~BannerView() { AdObject::Destroy(); }

// Cannot be done in the constructor, where no shared_ptr owns the view yet and weak_from_this
// gives an empty pointer. A later LoadAd finds the component and adds no second one.
void BannerView::SyncView() {
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* root = e.ObjectById(viewId_);
  if (!root) return;
  if (!root->GetComponent<BannerStrip>()) {
    auto* s = root->AddComponent<BannerStrip>();
    s->view = weak_from_this();
    s->shown = &shown_;
  }
}

void BannerView::LoadAd(const AdRequest&) {
  SyncView();
  StartLoad([this](bool ok) {
    if (ok) OnAdLoaded.Raise();
    else OnAdFailedToLoad.Raise("No fill");
  });
}

void BannerView::Show() { shown_ = true; }
void BannerView::Hide() { shown_ = false; }

void BannerView::Destroy() {
  AdObject::Destroy();
  if (!eng::Engine::Exists()) return;
  eng::Engine& e = eng::Engine::Get();
  if (eng::GameObject* root = e.ObjectById(viewId_)) {
    // Cuts the pointer into this view, so a strip Update that still comes keeps the strip off.
    if (auto* s = root->GetComponent<BannerStrip>()) s->shown = nullptr;
    e.Destroy(root);
  }
  viewId_ = 0;
}

// --- Interstitial ---

void InterstitialAd::LoadAd(const AdRequest&) {
  StartLoad([this](bool ok) {
    if (ok) OnAdLoaded.Raise();
    else OnAdFailedToLoad.Raise("No fill");
  });
}

void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  Runtime& rt = Runtime::Get();
  loaded_ = false;  // an ad plays once
  std::weak_ptr<AdObject> weak = weak_from_this();
  rt.Schedule(0, [weak] {
    if (auto self = std::static_pointer_cast<InterstitialAd>(weak.lock()); self && !self->destroyed_) self->OnAdOpening.Raise();
  });
  // Interstitials have no skipped or failed outcome: both settings play as "finished".
  std::string forced = rt.settings.showOutcome == "player" ? "player" : "finished";
  // If another ad is on screen, Open calls back at once, and this ad still raises OnAdOpening and
  // then OnAdClosed, in the order they were scheduled.
  clients::AdOverlay::Open("Interstitial", unitId_, rt.settings.interstitialSeconds, false, forced, [weak](bool) {
    Runtime::Get().Schedule(0, [weak] {
      if (auto self = std::static_pointer_cast<InterstitialAd>(weak.lock()); self && !self->destroyed_) self->OnAdClosed.Raise();
    });
  });
}

// --- Rewarded ---

void RewardedAd::LoadAd(const AdRequest&) {
  StartLoad([this](bool ok) {
    if (ok) OnAdLoaded.Raise();
    else OnAdFailedToLoad.Raise("No fill");
  });
}

void RewardedAd::Show() {
  if (!IsLoaded()) return;
  Runtime& rt = Runtime::Get();
  loaded_ = false;
  std::weak_ptr<AdObject> weak = weak_from_this();
  auto with = [weak](auto fn) {
    return [weak, fn] {
      if (auto self = std::static_pointer_cast<RewardedAd>(weak.lock())) fn(*self);
    };
  };
  // The ad is already spent here; no overlay opens, and OnAdFailedToShow is the one event raised.
  if (rt.settings.showOutcome == "failed") {
    rt.Schedule(0, with([](RewardedAd& a) { a.OnAdFailedToShow.Raise("The ad could not be shown"); }));
    return;
  }
  rt.Schedule(0, with([](RewardedAd& a) { a.OnAdOpening.Raise(); }));
  Reward reward{rt.settings.rewardAmount, rt.settings.rewardType};
  clients::AdOverlay::Open("Rewarded video", unitId_, rt.settings.videoSeconds, true, rt.settings.showOutcome,
                           [with, reward](bool completed) {
                             Runtime::Get().Schedule(0, with([completed, reward](RewardedAd& a) {
                               // Both events sit in one scheduled function, so the reward comes
                               // before OnAdClosed; a skipped video raises OnAdClosed alone.
                               if (completed) a.OnUserEarnedReward.Raise(reward);
                               a.OnAdClosed.Raise();
                             }));
                           });
}

}  // namespace firstnet
