// The runtime under the stand-in clients: settings file, network thread, timed work and the main-thread queue.
#include "clients/NetRuntime.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/JsonConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace clients {

// --- Settings ---

NetSettings NetSettings::FromConfig(const eng::JsonConfig& c, std::string_view nameForErrors) {
  // Starts from the defaults and replaces a field only when its key is there and its value passes;
  // the bad keys are gathered into one log line.
  NetSettings s;
  std::vector<std::string> bad;
  auto number = [&](const char* key, double& out, double lo, double hi) {
    if (!c.Has(key)) return;
    // The fallback lies below every range used here, so a value that is not a number fails the
    // same test as one out of range.
    double v = c.GetNumber(key, -1e300);
    if (v < lo || v > hi) bad.emplace_back(key);
    else out = v;
  };
  auto text = [&](const char* key, std::string& out, bool mayBeEmpty) {
    if (!c.Has(key)) return;
    // The fallback is a marker that tells an unreadable value from an empty string, which some
    // keys allow.
    std::string v = c.GetString(key, "\x01");
    if (v == "\x01" || (!mayBeEmpty && v.empty())) bad.emplace_back(key);
    else out = v;
  };
  number("fillRate", s.fillRate, 0.0, 1.0);
  number("loadLatency", s.loadLatency, 0.0, 600.0);
  number("videoSeconds", s.videoSeconds, 0.0, 600.0);
  number("interstitialSeconds", s.interstitialSeconds, 0.0, 600.0);
  number("rewardAmount", s.rewardAmount, -1e9, 1e9);
  text("showOutcome", s.showOutcome, false);
  if (s.showOutcome != "player" && s.showOutcome != "finished" && s.showOutcome != "skipped" &&
      s.showOutcome != "failed") {
    bad.emplace_back("showOutcome");
    s.showOutcome = NetSettings{}.showOutcome;
  }
  text("rewardType", s.rewardType, true);
  text("bannerUnitId", s.bannerUnitId, false);
  text("interstitialUnitId0", s.interstitialUnitId0, false);
  text("interstitialUnitId1", s.interstitialUnitId1, false);
  text("rewardedUnitId", s.rewardedUnitId, false);
  // An empty game id is a setting the second network's component reports itself.
  text("secondGameId", s.secondGameId, true);
  text("secondPlacement", s.secondPlacement, false);
  if (c.Has("secondSupported")) {
    // Asked twice with opposite fallbacks: a real boolean answers the same both times, while
    // anything else returns the two fallbacks and counts as bad.
    bool a = c.GetBool("secondSupported", true), b = c.GetBool("secondSupported", false);
    if (a != b) bad.emplace_back("secondSupported");
    else s.secondSupported = a;
  }
  if (c.Has("seed")) {
    double v = c.GetNumber("seed", -1);
    if (v < 0 || v > 4294967295.0) bad.emplace_back("seed");
    else s.seed = static_cast<unsigned>(v);
  }
  if (!bad.empty()) {
    std::string line = std::string(nameForErrors) + ": bad value for";
    for (auto& k : bad) line += " " + k;
    eng::Log::Error(line + "; using the defaults for them");
  }
  return s;
}

NetSettings NetSettings::Load(const std::filesystem::path& file) {
  eng::JsonConfig c;
  if (!c.Load(file)) return NetSettings{};
  return FromConfig(c, file.string());
}

NetSettings NetSettings::LoadFromString(std::string_view text, std::string_view nameForErrors) {
  eng::JsonConfig c;
  if (!c.LoadFromString(text, nameForErrors)) return NetSettings{};
  return FromConfig(c, nameForErrors);
}

// --- Runtime ---

namespace {
Runtime* gRuntime = nullptr;
}

Runtime& Runtime::Get() {
  if (gRuntime) return *gRuntime;
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* o = e.CreateObject("adNetworks");
  e.DontDestroyOnLoad(o);
  Runtime* r = o->AddComponent<Runtime>();
  gRuntime = r;
  r->settings = NetSettings::Load(eng::Resources::Root() / "assets" / "ads.json");
  r->rng_.seed(r->settings.seed);
  // The thread starts after the settings are read and the generator is seeded from them.
  r->worker_ = std::thread([r] { r->Worker(); });
  r->workerId_ = r->worker_.get_id();
  return *r;
}

Runtime::~Runtime() {
  {
    std::lock_guard lock(workMu_);
    // Changed under the lock, so the worker cannot miss the wake-up between testing stop_ and
    // going to sleep.
    stop_ = true;
  }
  workCv_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (gRuntime == this) gRuntime = nullptr;
}

void Runtime::PostToMain(std::function<void()> fn) {
  std::lock_guard lock(mainMu_);
  mainQueue_.push_back(std::move(fn));
}

void Runtime::Schedule(double delaySeconds, std::function<void()> fn) {
  double now = eng::Engine::Get().time();
  // Even a delay of 0 waits for a later Pump, so fn never runs inside this call. seq_ numbers the
  // calls to break ties in time.
  timed_.push_back({now + std::max(0.0, delaySeconds), seq_++, std::move(fn)});
}

bool Runtime::Chance(double p) {
  // 24 bits of the generator as a fraction: the same draws with every standard library.
  double v = static_cast<double>(rng_() >> 8) / 16777216.0;
  // v runs from 0 to just under 1, so p = 0 never succeeds and p = 0.25 takes about a quarter of
  // the draws. A number is drawn even when p is 1, so the sequence moves on by one per call.
  return p >= 1.0 || v < p;
}

bool Runtime::OnNetworkThread() const { return std::this_thread::get_id() == workerId_; }

void Runtime::Update() { Pump(); }

void Runtime::Pump() {
  double now = eng::Engine::Get().time();
  std::vector<Timed> due;
  for (auto it = timed_.begin(); it != timed_.end();) {
    if (it->at <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = timed_.erase(it);
    } else {
      ++it;
    }
  }
  // Functions due at the same time run in the order they were scheduled, which std::sort alone
  // would not keep. An ad's OnAdOpening relies on this to come before its OnAdClosed.
  std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
  std::vector<std::function<void()>> batch;
  for (auto& t : due) batch.push_back(std::move(t.fn));
  // Blocks until the batch is done, so what it posts to the main queue runs below in this same
  // Pump.
  if (!batch.empty()) RunOnWorker(std::move(batch));

  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mainMu_);
    // Taken out under the lock and run without it, so an action can call PostToMain itself; what
    // it adds waits for the next Pump.
    run.swap(mainQueue_);
  }
  for (auto& fn : run) fn();
}

void Runtime::RunOnWorker(std::vector<std::function<void()>> batch) {
  std::unique_lock lock(workMu_);
  for (auto& fn : batch) work_.push_back(std::move(fn));
  busy_ += batch.size();
  workCv_.notify_one();
  // busy_ also counts the function being run, which work_ no longer holds, so the wait ends after
  // the last one has returned. As the main thread sleeps here, a function on the worker must not
  // wait for it.
  doneCv_.wait(lock, [this] { return busy_ == 0 || stop_; });
}

void Runtime::Worker() {
  std::unique_lock lock(workMu_);
  while (true) {
    workCv_.wait(lock, [this] { return stop_ || !work_.empty(); });
    // Stopping wins over work: functions still queued are dropped.
    if (stop_) return;
    auto fn = std::move(work_.front());
    work_.pop_front();
    lock.unlock();
    fn();
    lock.lock();
    --busy_;
    if (busy_ == 0) doneCv_.notify_all();
  }
}

}  // namespace clients
