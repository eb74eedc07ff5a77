// The first ad network's banner component: one initialisation per run, then one hidden banner view.
#include "ads/BannerAds.h"

#include "ads/AdsSetup.h"
#include "clients/NetRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// Brings the network up once and keeps one banner view hidden at the bottom of the screen until it
// is asked for. Awake lets one component become Inst, and a later copy stops at the checks in
// Awake and Start. Start initialises the network; its completion crosses the main-thread queue to
// RequestAndHideBanner, which builds, loads and hides the view. The view's events make the same
// hop and end in log lines.
void BannerAds::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void BannerAds::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void BannerAds::Start() {
  if (Inst != this) return;
  BannerAds* self = this;
  firstnet::Network::Initialize([self](firstnet::InitializationStatus status) { self->OnInitComplete(status); });
}

void BannerAds::OnInitComplete(firstnet::InitializationStatus) {
  // Raised on the network thread: the view must be made on the main thread.
  BannerAds* self = this;
  firstnet::MainThreadQueue::ExecuteInUpdate([self] {
    // Compared when the queued call runs, not when it is queued: the component may be gone by
    // then, and comparing the pointer does not touch it.
    if (Inst == self) self->RequestAndHideBanner();
  });
}

void BannerAds::RequestAndHideBanner() {
  RequestBanner();
  if (bannerView) bannerView->Hide();
}

void BannerAds::RequestBanner() {
  // A repeated request replaces the view, so the old one is destroyed before bannerView takes the
  // new one.
  if (bannerView) bannerView->Destroy();
  const auto& s = clients::Runtime::Get().settings;
  bannerView = std::make_shared<firstnet::BannerView>(s.bannerUnitId, firstnet::AdSize::SmartBanner(),
                                                      firstnet::AdPosition::Bottom);
  BannerAds* self = this;
  // Puts the Inst check inside the function handed to OnMain, so it is made on the main thread
  // just before the handler runs.
  auto guard = [self](auto fn) {
    return [self, fn] {
      if (Inst == self) fn();
    };
  };
  bannerView->OnAdLoaded += [guard, self] { ads::OnMain(guard([self] { self->HandleOnAdLoaded(); }))(); };
  bannerView->OnAdFailedToLoad += [guard, self](std::string m) {
    ads::OnMain(guard([self, m] { self->HandleOnAdFailedToLoad(m); }))();
  };
  bannerView->OnAdOpening += [guard, self] { ads::OnMain(guard([self] { self->HandleOnAdOpened(); }))(); };
  bannerView->OnAdClosed += [guard, self] { ads::OnMain(guard([self] { self->HandleOnAdClosed(); }))(); };
  bannerView->OnAdLeavingApplication += [guard, self] {
    ads::OnMain(guard([self] { self->HandleOnAdLeavingApplication(); }))();
  };
  // The load starts only after the handlers are attached, so an event raised early in it still
  // finds them.
  bannerView->LoadAd(firstnet::AdRequest::Empty());
}

void BannerAds::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void BannerAds::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void BannerAds::HandleOnAdLoaded() { eng::Log::Debug("HandleAdLoaded event received"); }
void BannerAds::HandleOnAdFailedToLoad(const std::string& message) {
  eng::Log::Debug("HandleFailedToReceiveAd event received with message: " + message);
}
void BannerAds::HandleOnAdOpened() { eng::Log::Debug("HandleAdOpened event received"); }
void BannerAds::HandleOnAdClosed() { eng::Log::Debug("HandleAdClosed event received"); }
void BannerAds::HandleOnAdLeavingApplication() { eng::Log::Debug("HandleAdLeavingApplication event received"); }
