// The frame loop and the object tree: starts, touches, interface presses, updates, routines, tweens, deferred
// destroys and deferred scene loads, in that order every frame.
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace eng {

namespace {
// The running engine, not owned here. The constructor sets it and the destructor clears it only
// while it still points at that engine, so destroying an older engine leaves a newer one in place.
Engine* current = nullptr;

// The map is a function-local static, built on the first call, so a scene can be registered from
// another file's static initializer whatever order those run in.
std::map<std::string, SceneBuilder>& SceneRegistry() {
  static std::map<std::string, SceneBuilder> registry;
  return registry;
}
// Each template has its own allocation. Registering a name again replaces that allocation, so a
// pointer got earlier from GetTemplate for the name no longer holds.
std::map<std::string, std::unique_ptr<Template>>& TemplateRegistry() {
  static std::map<std::string, std::unique_ptr<Template>> registry;
  return registry;
}
}  // namespace

// --- Camera ---

float Camera::PixelsPerUnit() const {
  // With the default size 5 and a height of 1334 this is 1334 / 10 = 133.4 pixels per unit. A size
  // of zero or less yields 1, which keeps ScreenToWorldPoint from dividing by zero.
  return orthographicSize <= 0 ? 1.0f : static_cast<float>(screen->height) / (2.0f * orthographicSize);
}

// The middle of the screen maps to the camera's position. With the defaults, pixel (375, 667) is
// world (0, 0) and pixel (508.4, 667) is world (1, 0). z passes through unchanged, and
// WorldToScreenPoint is the exact inverse.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  float ppu = PixelsPerUnit();
  return {position.x + (s.x - screen->width * 0.5f) / ppu, position.y + (s.y - screen->height * 0.5f) / ppu, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  float ppu = PixelsPerUnit();
  return {(w.x - position.x) * ppu + screen->width * 0.5f, (w.y - position.y) * ppu + screen->height * 0.5f, w.z};
}

// --- Life ---

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), renderer_(Renderer::CreateOffscreen(config_.width, config_.height, config_.fontPath)) {
  static uint64_t instances = 0;
  instanceId_ = ++instances;
  current = this;
  screen_ = {config_.width, config_.height, config_.dpi};
  camera_.screen = &screen_;
  if (!config_.resourceRoot.empty()) Resources::SetRoot(config_.resourceRoot);
  store_ = std::make_unique<SettingsStore>();
  // The store object exists even without a folder, so store() can be called either way; only
  // opening it depends on the folder.
  if (!config_.dataDir.empty()) store_->Open(config_.dataDir);
  audio_ = std::make_unique<Audio>(config_.audio);
  tweens_ = std::make_unique<TweenRunner>();
}

// OnDestroy handlers run first, while the store, audio, tweens and renderer still exist, and Get()
// still finds this engine unless a newer one took over. Sprites are handed back to the renderer
// before it goes.
Engine::~Engine() {
  for (auto& r : roots_) CallOnDestroy(r.get());
  roots_.clear();
  for (auto& [name, s] : sprites_)
    if (s && renderer_) renderer_->FreeSprite(*s);
  sprites_.clear();
  clips_.clear();
  store_->Close();
  audio_.reset();
  renderer_.reset();
  if (current == this) current = nullptr;
}

Engine& Engine::Get() { return *current; }
bool Engine::Exists() { return current != nullptr; }

// --- Scenes ---

void Engine::RegisterScene(const std::string& name, SceneBuilder build) { SceneRegistry()[name] = std::move(build); }
bool Engine::HasScene(const std::string& name) { return SceneRegistry().count(name) > 0; }

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

// An unregistered name is logged and leaves the running scene as it was.
void Engine::LoadSceneNow(const std::string& name) {
  auto it = SceneRegistry().find(name);
  if (it == SceneRegistry().end()) {
    Log::Error("scene \"" + name + "\" is not registered");
    return;
  }
  // Everything that does not survive scene loads goes, with its OnDestroy calls, before the new scene wakes.
  std::vector<GameObject*> leaving;
  for (auto& r : roots_)
    if (!r->surviveLoad_) leaving.push_back(r.get());
  // The roots were copied to a list first because an OnDestroy handler may create objects, which
  // would change roots_ during the walk.
  for (auto* o : leaving) CallOnDestroy(o);
  std::erase_if(roots_, [](auto& r) { return !r->surviveLoad_; });
  std::erase_if(pendingDestroy_, [this](GameObject* o) { return !IsAlive(o); });
  camera_ = Camera{};
  // A fresh Camera has a null screen, which its conversions dereference, so the pointer must be
  // set again after the reset.
  camera_.screen = &screen_;
  // Forgetting the pressed ids keeps a press begun in the old scene from sending its release or
  // click to an object that survived the load.
  touchDownId_ = touchOverId_ = uiPressedId_ = 0;
  activeScene_ = name;
  // The builder is copied so that it stays whole even if it registers its own scene name again
  // while running.
  SceneBuilder build = it->second;
  // Running inside Build holds back waking until the whole scene stands. A scene has no single
  // root, so the function returns null.
  Build([&]() -> GameObject* {
    build(*this);
    return nullptr;
  });
  Log::Debug("scene loaded: " + name);
  if (onSceneLoaded) onSceneLoaded(name);
}

void Engine::ApplySceneLoad() {
  if (!pendingScene_) return;
  std::string name = *pendingScene_;
  // The request is cleared before loading, so a LoadScene call made while the new scene wakes is
  // kept for the end of the next frame instead of being wiped.
  pendingScene_.reset();
  LoadSceneNow(name);
}

// --- Objects ---

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(name, this);
  GameObject* raw = obj.get();
  obj->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    roots_.push_back(std::move(obj));
  // Inside a Build the object is only listed, and the outermost Build settles and wakes it.
  // Outside one it counts as settled at once.
  if (buildDepth_ > 0)
    built_.push_back(raw);
  else
    raw->settled_ = true;
  return raw;
}

void Engine::Settle(GameObject* obj) {
  obj->settled_ = true;
  for (auto& ch : obj->children_) Settle(ch.get());
}

// Builds may nest: buildDepth_ counts them, and only the outermost settles and wakes what all of
// them created. If fn throws a standard exception, it is logged, null is returned, and the objects
// made up to then still wake.
GameObject* Engine::Build(const std::function<GameObject*()>& fn) {
  ++buildDepth_;
  GameObject* root = nullptr;
  try {
    root = fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("building objects failed: ") + e.what());
  }
  if (--buildDepth_ > 0) return root;
  // Waking runs game code that can create or remove objects, so the list is reduced to ids and
  // built_ is emptied first. Each id is looked up again before use.
  std::vector<uint64_t> ids;
  for (auto* o : built_) ids.push_back(o->id_);
  built_.clear();
  for (uint64_t id : ids) {
    auto it = live_.find(id);
    if (it != live_.end()) Settle(it->second);
  }
  // Wake from the top of each new tree, so parents wake before their children.
  for (uint64_t id : ids) {
    auto it = live_.find(id);
    if (it == live_.end()) continue;
    GameObject* o = it->second;
    // WakeTree is called only on objects whose parent is not new. For a new canvas with a new
    // button, only the canvas qualifies; a template placed under an existing object qualifies by
    // its root.
    if (!o->parent_ || std::find(ids.begin(), ids.end(), o->parent_->id_) == ids.end()) o->WakeTree();
  }
  return root;
}

GameObject* Engine::Instantiate(const Template& tpl, Vec3 worldPosition, GameObject* parent) {
  return Build([&]() -> GameObject* {
    GameObject* root = tpl.build ? tpl.build(*this) : nullptr;
    if (!root) {
      Log::Error("template \"" + tpl.name + "\" built nothing");
      return nullptr;
    }
    // Parent and position are set within the Build, so components already find both in place when
    // they wake.
    if (parent) root->SetParent(parent);
    root->SetPosition(worldPosition);
    return root;
  });
}

void Engine::RegisterTemplate(const std::string& name, std::function<GameObject*(Engine&)> build) {
  TemplateRegistry()[name] = std::make_unique<Template>(Template{name, std::move(build)});
}

const Template* Engine::GetTemplate(const std::string& name) {
  auto it = TemplateRegistry().find(name);
  if (it == TemplateRegistry().end()) {
    Log::Error("template \"" + name + "\" is not registered");
    return nullptr;
  }
  return it->second.get();
}

// Marks the whole subtree at once but queues only its top; the memory goes in FlushDestroyed.
// Until then IsAlive still says true while ObjectById gives null. A second call, or one on a child
// of a marked object, does nothing.
void Engine::Destroy(GameObject* obj) {
  if (!obj || !IsAlive(obj) || obj->destroyed_) return;
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  pendingDestroy_.push_back(obj);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // LoadSceneNow looks at surviveLoad_ on roots only, so a child must become a root for the flag
  // to count.
  if (obj->parent_) obj->SetParent(nullptr, true);
  obj->surviveLoad_ = true;
}

bool Engine::IsAlive(const GameObject* obj) const {
  if (!obj) return false;
  auto it = live_.find(obj->id_);
  return it != live_.end() && it->second == obj;
}

GameObject* Engine::ObjectById(uint64_t id) const {
  auto it = live_.find(id);
  return it == live_.end() || it->second->destroyed_ ? nullptr : it->second;
}

// Ownership passes to the caller, and the object with its children is freed when the returned
// pointer is dropped. Null means it was not in its parent's list or among the roots.
std::unique_ptr<GameObject> Engine::Detach(GameObject* obj) {
  auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == obj) {
      auto owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  return nullptr;
}

// Children go before their parent. Routines are dropped before the handler runs, and a component
// that never woke gets no OnDestroy.
void Engine::CallOnDestroy(GameObject* obj) {
  for (auto& ch : obj->children_) CallOnDestroy(ch.get());
  for (auto& c : obj->components_) {
    c->routines_.clear();
    if (c->awoken_) Guarded(c.get(), "OnDestroy", [&c] { c->OnDestroy(); });
  }
  tweens_->KillOf(obj);
}

void Engine::DestroyNow(GameObject* obj) {
  if (!IsAlive(obj)) return;
  CallOnDestroy(obj);
  auto owned = Detach(obj);
}

// An OnDestroy handler may destroy further objects, which join the emptied queue and go in the
// next round. After 16 rounds the rest waits for the next frame, so handlers that keep making work
// cannot hang this one.
void Engine::FlushDestroyed() {
  for (int guard = 0; guard < 16 && !pendingDestroy_.empty(); ++guard) {
    std::vector<uint64_t> ids;
    for (auto* o : pendingDestroy_)
      if (IsAlive(o)) ids.push_back(o->id_);
    pendingDestroy_.clear();
    for (uint64_t id : ids) {
      auto it = live_.find(id);
      if (it != live_.end()) DestroyNow(it->second);
    }
  }
}

// Depth first: a child is tested, then everything below it, then its next sibling. The starting
// object itself is not tested, since Find has already compared the roots.
static GameObject* FindDeep(const GameObject* o, std::string_view head) {
  for (size_t i = 0; i < o->ChildCount(); ++i) {
    GameObject* ch = o->Child(i);
    if (ch->name == head) return ch;
    if (auto* f = FindDeep(ch, head)) return f;
  }
  return nullptr;
}

// "canvasAlert/btnOk" splits into the head "canvasAlert" and the rest "btnOk". If one root of that
// name lacks the rest, the next is tried. In the deep pass only the first match under each root is
// followed.
GameObject* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto resolve = [&](GameObject* first) -> GameObject* {
    if (!first) return nullptr;
    return rest.empty() ? first : first->Find(rest);
  };
  for (auto& r : roots_)
    if (r->name == head)
      if (auto* f = resolve(r.get())) return f;
  for (auto& r : roots_)
    if (auto* f = resolve(FindDeep(r.get(), head))) return f;
  return nullptr;
}

// --- Frame ---

void Engine::CollectComponents(std::vector<Component*>& out, bool activeOnly) const {
  std::vector<const GameObject*> stack = std::move(walkStack_);
  stack.clear();
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (activeOnly && !o->active_) continue;
    for (auto& c : o->components_) out.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  walkStack_ = std::move(stack);
}

std::vector<Component*> Engine::TakeList() {
  if (spareLists_.empty()) return {};
  std::vector<Component*> list = std::move(spareLists_.back());
  spareLists_.pop_back();
  list.clear();
  return list;
}

void Engine::GiveBack(std::vector<Component*>&& list) {
  // Four lists at most are kept; clearing one in TakeList leaves its capacity for reuse.
  if (spareLists_.size() < 4) spareLists_.push_back(std::move(list));
}

// Asked again just before each call, because an earlier callback in the same walk may have
// disabled or destroyed the component's object.
static bool Runnable(const Component* c) {
  const GameObject* o = c->gameObject();
  return c->enabled && !o->IsDestroyed() && o->activeInHierarchy();
}

void Engine::RunStarts() {
  // Components woken by another's Start also start before this frame's updates.
  std::vector<Component*> all = TakeList(), due = TakeList();
  // Each pass collects anew to find components woken by the last one. The limit of 8 ends a chain
  // in which every Start wakes another; the remainder starts next frame.
  for (int pass = 0; pass < 8; ++pass) {
    all.clear();
    due.clear();
    CollectComponents(all, true);
    for (auto* c : all)
      if (c->awoken_ && !c->started_ && Runnable(c)) due.push_back(c);
    if (due.empty()) break;
    for (auto* c : due) {
      if (c->started_ || !IsAlive(c->owner_) || !Runnable(c)) continue;
      // Set before the call, so a Start that fails is not tried again.
      c->started_ = true;
      Guarded(c, "Start", [c] { c->Start(); });
    }
  }
  GiveBack(std::move(all));
  GiveBack(std::move(due));
}

// A component woken during these updates has not started yet, so its first Update comes next
// frame, after its Start.
void Engine::RunUpdates() {
  std::vector<Component*> all = TakeList();
  CollectComponents(all, true);
  for (auto* c : all)
    if (c->started_ && Runnable(c)) Guarded(c, "Update", [c] { c->Update(); });
  GiveBack(std::move(all));
}

void Engine::RunRoutines() {
  std::vector<Component*> all = TakeList();
  // Inactive objects are included, so this loop passes over routines only when their owner is
  // destroyed.
  CollectComponents(all, false);
  for (auto* c : all)
    if (!c->routines_.empty() && !c->owner_->IsDestroyed()) c->TickRoutines(time_, frame_);
  GiveBack(std::move(all));
}

GameObject* Engine::PickObject(Vec2 world) const {
  Collider2D* hit = Physics2D::Raycast(world);
  return hit ? hit->gameObject() : nullptr;
}

// The object pressed gets OnTouchDown, each different object then dragged onto gets OnTouchEnter,
// and the release goes to the one first pressed. Pressing A and sliding to B gives down on A,
// enter on B, up on A. Ids are kept between frames because the object may be gone by the release.
void Engine::HandleBoardTouches() {
  auto objectOf = [this](uint64_t id) -> GameObject* {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second;
  };
  auto send = [](GameObject* o, void (Component::*handler)()) {
    if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
    // The handlers run from a copy, since one may add components to the object and so change the
    // list being walked.
    std::vector<Component*> cs;
    for (auto& c : o->components_) cs.push_back(c.get());
    for (auto* c : cs)
      if (c->enabled && c->started_) Guarded(c, "a touch handler", [c, handler] { (c->*handler)(); });
  };
  Vec2 world = camera_.ScreenToWorldPoint(Vec3(input_.mousePosition().x, input_.mousePosition().y)).xy();
  if (input_.GetMouseButtonDown()) {
    GameObject* o = PickObject(world);
    touchDownId_ = touchOverId_ = o ? o->id_ : 0;
    send(o, &Component::OnTouchDown);
  } else if (input_.GetMouseButton()) {
    GameObject* o = PickObject(world);
    uint64_t id = o ? o->id_ : 0;
    if (id != touchOverId_) {
      touchOverId_ = id;
      send(o, &Component::OnTouchEnter);
    }
  }
  if (input_.GetMouseButtonUp()) {
    GameObject* o = objectOf(touchDownId_);
    touchDownId_ = touchOverId_ = 0;
    send(o, &Component::OnTouchUp);
  }
}

// The hit may be a label inside a button, so the search climbs to the nearest Button. If that one
// is disabled it ends there with null and does not try a button further out.
static Button* ButtonAt(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->Parent()) {
    if (auto* b = o->GetComponent<Button>()) {
      return (b->enabled && b->interactable) ? b : nullptr;
    }
  }
  return nullptr;
}

// A click needs press and release over the same button. Sliding off, or the button being disabled
// meanwhile, clears its pressed look without a click.
void Engine::HandleUiPointer() {
  auto buttonOf = [this](uint64_t id) -> Button* {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second->GetComponent<Button>();
  };
  if (input_.GetMouseButtonDown()) {
    Button* b = ButtonAt(RaycastUI(input_.mousePosition()));
    uiPressedId_ = b ? b->gameObject()->id_ : 0;
    if (b) b->pressed = true;
  }
  if (input_.GetMouseButtonUp() && uiPressedId_) {
    Button* pressed = buttonOf(uiPressedId_);
    uiPressedId_ = 0;
    if (!pressed) return;
    pressed->pressed = false;
    if (ButtonAt(RaycastUI(input_.mousePosition())) == pressed && !pressed->gameObject()->IsDestroyed())
      Guarded(pressed, "a click listener", [pressed] { pressed->Click(); });
  }
}

// Starts come first because touches and updates skip components that have not started. The scene
// load comes last, when no walk of this frame still holds pointers into the old scene; the new
// scene's Start calls follow in the next Step.
void Engine::Step(double deltaSeconds) {
  ++frame_;
  delta_ = deltaSeconds;
  time_ += deltaSeconds;
  input_.BeginFrame(time_);
  RunStarts();
  HandleBoardTouches();
  HandleUiPointer();
  RunUpdates();
  RunRoutines();
  tweens_->Update(deltaTime());
  FlushDestroyed();
  ApplySceneLoad();
}

const std::vector<PixelRect>& Engine::Render() { return renderer_->Draw(*this); }

// --- Platform ---

void Engine::OpenURL(const std::string& url) {
  // Recorded before the checks below, so the list also holds addresses that are then refused.
  openedUrls_.push_back(url);
  Log::Debug("open address: " + url);
  if (config_.recordUrls) return;
  // Only web addresses leave the program: a stored address must not start another kind of handler.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Error("refused to open an address that is not a web address: " + url);
    return;
  }
  Renderer::OpenUrl(url);
}

// --- Assets ---

Sprite* Engine::GetSprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  auto file = Resources::Resolve("assets/sprites/" + name + ".png");
  std::unique_ptr<Sprite> s;
  if (file) {
    s = std::make_unique<Sprite>();
    s->name = name;
    if (!renderer_->LoadSprite(*s, *file)) s.reset();
  }
  Sprite* raw = s.get();
  // A missing or unreadable file is stored as null too, so it is looked for only once.
  sprites_[name] = std::move(s);
  return raw;
}

Sprite* Engine::MakeSolidSprite(const std::string& name, int w, int h, Color c) {
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->width = w;
  s->height = h;
  renderer_->MakeSolid(*s, c);
  Sprite* raw = s.get();
  // The old sprite's renderer data is released before the map entry is replaced, which frees the
  // sprite itself; pointers to it must not be used afterwards.
  if (auto it = sprites_.find(name); it != sprites_.end() && it->second) renderer_->FreeSprite(*it->second);
  sprites_[name] = std::move(s);
  return raw;
}

AudioClip* Engine::GetClip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  auto file = Resources::Resolve("assets/sounds/" + name + ".wav");
  std::unique_ptr<AudioClip> clip;
  if (file) {
    clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->chunk = audio_->LoadChunk(file->string());
  }
  AudioClip* raw = clip.get();
  // As with sprites, a sound without a file is remembered as null.
  clips_[name] = std::move(clip);
  return raw;
}

}  // namespace eng
