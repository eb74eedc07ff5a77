// Scene objects and components: hierarchy, activation, transforms, routines and the single-instance rule.
#include "engine/Object.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

// --- Components ---

Component::~Component() = default;

// Needs an owner, which Attach sets after construction, so a component's constructor must not call
// this.
Transform& Component::transform() const { return owner_->transform; }

void Component::StartCoroutine(Routine routine) {
  if (!routine.Valid()) return;
  auto r = std::make_unique<Routine>(std::move(routine));
  Routine* raw = r.get();
  // The routine is stored before it begins. Each one has its own heap allocation, so raw stays
  // good if the routine starts others and the vector grows.
  routines_.push_back(std::move(r));
  raw->Begin();
  if (auto e = raw->Error()) SwitchOffAfterFault(this, "a routine", e);
}

void Component::StopAllCoroutines() {
  // During a tick the routine calling this may be the one being stepped, and clearing the list
  // would destroy it while it runs. The request is noted and TickRoutines clears the list after
  // its loop.
  if (ticking_) {
    stopRequested_ = true;
    return;
  }
  routines_.clear();
}

size_t Component::RunningRoutines() const {
  // Finished routines stay in the list until a tick sweeps them out, so the list's size would
  // count too many.
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->Done(); }));
}

void Component::TickRoutines(double now, long long frame) {
  ticking_ = true;
  // Routines started while stepping are appended; they already ran up to their first wait.
  size_t n = routines_.size();
  std::exception_ptr fault;
  // The bound n leaves routines added during this tick for the next one. A stop request or a fault
  // ends the loop before another routine is stepped.
  for (size_t i = 0; i < n && i < routines_.size() && !stopRequested_ && !fault; ++i) {
    routines_[i]->Tick(now, frame);
    fault = routines_[i]->Error();
  }
  // Must be reset before the fault is handled: SwitchOffAfterFault calls StopAllCoroutines, which
  // clears the list only when no tick is under way.
  ticking_ = false;
  if (fault) {
    SwitchOffAfterFault(this, "a routine", fault);
    return;
  }
  if (stopRequested_) {
    stopRequested_ = false;
    routines_.clear();
    return;
  }
  // Finished routines are removed only after the loop, so indices do not shift while stepping.
  std::erase_if(routines_, [](auto& r) { return r->Done(); });
}

void SwitchOffAfterFault(Component* c, const char* where, std::exception_ptr error) {
  std::string what = "an unknown exception";
  try {
    // Rethrowing is the way to look inside an exception_ptr. Anything not derived from
    // std::exception keeps the default text.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  int status = 0;
  const char* mangled = typeid(*c).name();
  // The demangled name is a malloc'd buffer owned by the caller, hence the copy into a string and
  // then std::free, which accepts null if demangling failed.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string type = status == 0 && readable ? readable : mangled;
  std::free(readable);
  std::string object = c->gameObject() ? c->gameObject()->name : "?";
  Log::Error("object \"" + object + "\": " + type + " threw in " + where + ": " + what + "; the component is switched off");
  c->enabled = false;
  c->StopAllCoroutines();
}

bool ClaimInstanceImpl(Component*& inst, Component* self) {
  // A holder whose object is already marked destroyed no longer blocks the claim, so a replacement
  // can take over before the old object is removed.
  if (inst && inst != self && Engine::Get().IsAlive(inst->gameObject()) && !inst->gameObject()->IsDestroyed()) {
    // The whole object goes, with its other components and children, so a caller that gets false
    // should leave Awake at once.
    Engine::Get().Destroy(self->gameObject());
    return false;
  }
  inst = self;
  return true;
}

// --- Objects ---

GameObject::GameObject(std::string n, Engine* engine) : name(std::move(n)), engine_(engine), id_(engine->nextId_++) {
  // Ids rise with creation order, which Physics2D::Raycast relies on to break ties.
  engine_->live_[id_] = this;
}

GameObject::~GameObject() {
  // Children go first, then components, while this object's members and its entry in live_ still
  // exist.
  children_.clear();
  components_.clear();
  engine_->live_.erase(id_);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes, because afterwards the object would already count as inactive
  // and its routines would not be stopped.
  bool wasActive = activeInHierarchy();
  active_ = active;
  if (active && settled_ && activeInHierarchy()) WakeTree();
  if (!active && wasActive) {
    // Routines of an object that goes inactive end, as they do when it is destroyed.
    for (auto* c : GetComponentsInChildren<Component>(true)) c->StopAllCoroutines();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner is set before Awake can run, so Awake may use gameObject() and transform(). On an
  // object that is unsettled or inactive, Awake is left to WakeTree.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (settled_ && !destroyed_ && activeInHierarchy()) {
    raw->awoken_ = true;
    Guarded(raw, "Awake", [raw] { raw->Awake(); });
  }
}

void GameObject::WakeTree() {
  if (destroyed_ || !activeInHierarchy()) return;
  settled_ = true;
  // Index loops: a component's Awake may add components or children.
  for (size_t i = 0; i < components_.size() && !destroyed_; ++i) {
    Component* c = components_[i].get();
    if (!c->awoken_) {
      // Marked before the call, so a nested WakeTree triggered from inside Awake cannot wake the
      // component twice.
      c->awoken_ = true;
      Guarded(c, "Awake", [c] { c->Awake(); });
    }
  }
  for (size_t i = 0; i < children_.size() && !destroyed_; ++i) children_[i]->WakeTree();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  // Setting the same parent again changes nothing, not even the order among its children.
  if (parent == parent_) return;
  // World position depends on the parent chain, so it is read before the move. Without
  // keepWorldPosition the local position stays and the object may shift in the world.
  Vec3 world = position();
  // self owns the object between the two lists; dropping it here would delete the object.
  auto self = engine_->Detach(this);
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    engine_->roots_.push_back(std::move(self));
  if (keepWorldPosition) SetPosition(world);
}

GameObject* GameObject::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->name != head) continue;
    if (slash == std::string_view::npos) return ch.get();
    // Names may repeat among siblings: for "a/b", if the first "a" has no "b", the next "a" is
    // tried.
    if (auto* found = ch->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = transform.localScale;
  for (const GameObject* p = parent_; p; p = p->parent_) {
    s.x *= p->transform.localScale.x;
    s.y *= p->transform.localScale.y;
    s.z *= p->transform.localScale.z;
  }
  return s;
}

Vec3 GameObject::position() const {
  if (!parent_) return transform.localPosition;
  Vec3 pp = parent_->position();
  Vec3 ps = parent_->lossyScale();
  const Vec3& l = transform.localPosition;
  // With the parent at x = 10 and scale 2, a local x of 3 lands at 16. The object's own scale does
  // not move it.
  return {pp.x + l.x * ps.x, pp.y + l.y * ps.y, pp.z + l.z * ps.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  Vec3 pp = parent_->position();
  Vec3 ps = parent_->lossyScale();
  // Inverse of position(): world 16 under that parent gives (16 - 10) / 2 = 3. On an axis where
  // the parent's scale is 0 no local value can reach the target, so 0 is stored instead of an
  // infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  transform.localPosition = {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)};
}

}  // namespace eng
