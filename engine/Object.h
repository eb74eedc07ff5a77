// Scene objects and their components: names, active flags, children, transforms, and the calls the engine makes.
#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {

class GameObject;
class Engine;

struct Transform {
  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
};

// A behaviour attached to an object. The engine calls Awake when the object is first active in the hierarchy,
// Start before its first frame, Update every frame, and OnDestroy when the object goes.
class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // Board-object touches: the down on the object under the pointer, an enter into an object while the pointer is
  // held, and the up, which goes to the object that got the down wherever the pointer is then.
  virtual void OnTouchDown() {}
  virtual void OnTouchEnter() {}
  virtual void OnTouchUp() {}

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  template <class T> T* GetComponent() const;

  bool enabled = true;

  // Starts a routine owned by this component: it runs at once up to its first wait and ends with the component.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  size_t RunningRoutines() const;

private:
  friend class GameObject;
  friend class Engine;
  void TickRoutines(double now, long long frame);
  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool ticking_ = false;
  bool stopRequested_ = false;
  std::vector<std::unique_ptr<Routine>> routines_;
};

class GameObject {
public:
  GameObject(std::string name, Engine* engine);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  Transform transform;

  uint64_t Id() const { return id_; }
  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t i) const { return children_[i].get(); }
  // Moves this object under a new parent (nullptr: a root of the scene), at the end of the parent's children.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  // A child by name, or a path of names separated by "/".
  GameObject* Find(std::string_view path) const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  // World position and scale: the parents' scales and positions applied in turn (no rotation).
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;

  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first T on this object or a descendant, depth first in child order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
  friend class Engine;
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void WakeTree();

  Engine* engine_;
  uint64_t id_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool settled_ = false;       // built completely: its components may wake
  bool destroyed_ = false;     // destroy requested; removed at the end of the frame
  bool surviveLoad_ = false;
};

template <class T> T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

// The single-instance rule: a second copy destroys its own object when it wakes.
//   void Awake() override { if (!eng::ClaimInstance(Inst, this)) return; ... }
//   void OnDestroy() override { eng::ReleaseInstance(Inst, this); }
bool ClaimInstanceImpl(Component*& inst, Component* self);

// The error boundary: an exception that escapes a component's call is logged at error level with the object's
// name and the component's type, the component is switched off (no more updates, touches or routines), and the
// game goes on.
void SwitchOffAfterFault(Component* c, const char* where, std::exception_ptr error);
template <class F> bool Guarded(Component* c, const char* where, F&& call) {
  try {
    call();
    return true;
  } catch (...) {
    SwitchOffAfterFault(c, where, std::current_exception());
    return false;
  }
}
template <class T> bool ClaimInstance(T*& inst, T* self) {
  Component* c = inst;
  bool ok = ClaimInstanceImpl(c, self);
  inst = static_cast<T*>(c);
  return ok;
}
template <class T> void ReleaseInstance(T*& inst, T* self) {
  if (inst == self) inst = nullptr;
}

}  // namespace eng
