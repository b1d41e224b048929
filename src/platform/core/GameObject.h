#pragma once

// Scene objects and components, with MG_COMPONENT; what every game and screen is built from.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace mg {

class Scene;
class GameObject;
class Engine;
class FieldVisitor;

// Maps original objects to their copies while a template is copied, so that
// copied components can point at the copies of the objects they referred to.
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

// Base of everything attached to a scene object. The engine calls the
// operations below: Awake when the object is created (or first activated),
// Start before the first Update, Update every frame, FixedUpdate every fixed
// step, OnApplicationFocus on focus changes, OnDestroy when the object goes.
class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  // After Update, delayed calls, routines and tweens: layout and follow-ups.
  virtual void LateUpdate() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnDestroy() {}
  // Called when the object (or a parent) becomes active/inactive in the hierarchy.
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  // Class name as written in the game's code; the scene dump uses it.
  virtual std::string_view typeName() const = 0;
  // Names every field that copying and the scene dump must see (Fields.h).
  virtual void Fields(FieldVisitor& /*v*/) {}
  // The state the scene dump reports: the declared fields.
  void Dump(nlohmann::json& out) const;
  // A copy for template copying; null when the component cannot be copied.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a template copy: repoint the declared references into the copied
  // subtree.
  void Remap(const CloneMap& map);

  GameObject& gameObject() const { return *owner_; }
  bool isActiveAndEnabled() const;
  bool enabled = true;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
};

// Declares the name and the copy operation of a component class.
#define MG_COMPONENT(Name)                                                     \
 public:                                                                       \
  static constexpr std::string_view kTypeName = #Name;                         \
  std::string_view typeName() const override { return kTypeName; }            \
  std::unique_ptr<::mg::Component> Clone() const override {                    \
    return std::make_unique<Name>(*this);                                      \
  }

// For components that hold state which cannot be copied.
#define MG_COMPONENT_NOCOPY(Name)                                              \
 public:                                                                       \
  static constexpr std::string_view kTypeName = #Name;                         \
  std::string_view typeName() const override { return kTypeName; }            \
  std::unique_ptr<::mg::Component> Clone() const override { return nullptr; }

// Remaps a handle into a copied subtree; handles outside it stay as they are.
template <class T>
Handle<T> RemapHandle(const Handle<T>& h, const CloneMap& map);

// A scene object: name, active flag, place in the hierarchy, transform,
// components. Owned by its parent or, for a root, by its scene.
class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  // Layer for ray casts and the collision mask (0 = "Default").
  int layer = 0;
  std::string tag;

  // Transform. Local values are relative to the parent; world values are in
  // canvas pixels for objects under a canvas, in world units otherwise.
  Vec3 localPosition;
  Vec3 localScale = Vec3::One();
  float localRotation = 0;  // degrees about +z
  // Size of the object's rectangle (user-interface objects), before scaling.
  Vec2 size;

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;
  // World point of a local point, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves the object under `newParent` (null: a root of its scene). With
  // worldPositionStays the world placement is kept, else the local values.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return children_.at(index).get(); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by name or by a path of names separated by '/'.
  GameObject* Find(std::string_view path) const;
  // "Canvas/Games/Button_Game_1".
  std::string Path() const;
  Scene* scene() const { return scene_; }
  uint64_t id() const { return id_; }
  bool destroyed() const { return !life_->alive; }
  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  void Attach(std::unique_ptr<Component> c);
  void SetSceneRecursive(Scene* s);
  void NotifyActiveChanged(bool nowActive);

  bool active_ = true;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  uint64_t id_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

// Counts changes to which objects exist, their order, their activity and their
// components, so that a list of components walked once stays good until one.
uint64_t HierarchyVersion();
void HierarchyChanged();

template <class T>
Handle<T>::Handle(T* target) : target_(target) {
  if (!target) return;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    life_ = target->lifetime();
  } else {
    life_ = target->gameObject().lifetime();
  }
}

template <class T>
Handle<T> RemapHandle(const Handle<T>& h, const CloneMap& map) {
  T* t = h.get();
  if (!t) return h;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    auto it = map.find(t);
    return it == map.end() ? h : Handle<T>(static_cast<T*>(it->second));
  } else {
    auto it = map.find(&t->gameObject());
    if (it == map.end()) return h;
    return Handle<T>(it->second->template GetComponent<T>());
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : o.children_) walk(*child);
  };
  walk(*this);
  return out;
}

}  // namespace mg
