#include "platform/core/GameObject.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"

namespace mg {
namespace {
// Atomic, so objects created on different threads still get distinct ids.
std::atomic<uint64_t> nextId{1};
}

void Component::Dump(nlohmann::json& out) const {
  // Fields() is shared with remapping, which writes; the dump only reads.
  DumpVisitor v(out);
  const_cast<Component*>(this)->Fields(v);
}

void Component::Remap(const CloneMap& map) {
  RemapVisitor v(map);
  Fields(v);
}

bool Component::isActiveAndEnabled() const {
  return enabled && owner_ && !owner_->destroyed() && owner_->activeInHierarchy();
}

GameObject::GameObject(std::string n) : name(std::move(n)), id_(nextId++) {}

// Handles share the Lifetime, so the flag outlives the object. It is cleared before the members
// go, so handles already read null while children and components are destroyed.
GameObject::~GameObject() { life_->alive = false; }

Vec3 GameObject::position() const {
  if (!parent_) return localPosition;
  return parent_->TransformPoint(localPosition);
}

void GameObject::setPosition(Vec3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float GameObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void GameObject::setRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? parent_->lossyScale().Scaled(localScale) : localScale;
}

// Scales, then turns, then moves. With origin (10, 0), rotation 180 and scale 2, local (1, 0)
// becomes (2, 0), then (-2, 0), then (8, 0).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 scaled = local.Scaled(lossyScale());
  Vec2 turned = math::Rotate(scaled.xy(), rotation());
  Vec3 origin = position();
  return {origin.x + turned.x, origin.y + turned.y, origin.z + scaled.z};
}

// Undoes TransformPoint in reverse order: (8, 0) in that example gives (-2, 0), (2, 0), then (1,
// 0). An axis with zero scale yields 0 instead of a division by zero.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = position();
  Vec2 turned = math::Rotate(Vec2{world.x - origin.x, world.y - origin.y}, -rotation());
  Vec3 s = lossyScale();
  auto safeDiv = [](float v, float d) { return d == 0 ? 0.f : v / d; };
  return {safeDiv(turned.x, s.x), safeDiv(turned.y, s.y), safeDiv(world.z - origin.z, s.z)};
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

namespace {
uint64_t hierarchyVersion = 0;
}  // namespace

uint64_t HierarchyVersion() { return hierarchyVersion; }
void HierarchyChanged() { ++hierarchyVersion; }

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  HierarchyChanged();
  bool before = activeInHierarchy();
  active_ = active;
  bool after = activeInHierarchy();
  if (before != after) NotifyActiveChanged(after);
}

void GameObject::NotifyActiveChanged(bool nowActive) {
  if (destroyed()) return;
  if (Engine* e = Engine::CurrentOrNull()) {
    if (nowActive) {
      e->ActivityChanged(*this);
      return;
    }
  }
  // Deactivation: tell the awoken components of the whole subtree.
  // By index: OnDisable may add components or objects.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    // A child switched off by itself was inactive already and must not get OnDisable again. The
    // starting object is exempt, as SetActive has already cleared its flag.
    if (!o.active_ && &o != this) return;
    // Counts are fixed up front, so whatever OnDisable adds is not visited.
    size_t components = o.components_.size(), children = o.children_.size();
    for (size_t i = 0; i < components; ++i)
      if (o.components_[i]->awoken_) o.components_[i]->OnDisable();
    for (size_t i = 0; i < children && i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  walk(*this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would create a cycle
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else if (scene_) {
    self = scene_->Release(this);
  }
  if (!self) return;
  HierarchyChanged();

  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    SetSceneRecursive(newParent->scene_);
  } else if (scene_) {
    scene_->Adopt(std::move(self));
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    auto safeDiv = [](float v, float d) { return d == 0 ? 0.f : v / d; };
    localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  // Under an active or an inactive parent now: wake, enable or disable as SetActive would.
  if (bool nowActive = activeInHierarchy(); nowActive != wasActive) NotifyActiveChanged(nowActive);
}

int GameObject::GetSiblingIndex() const {
  // A root is looked up among its scene's roots, so it must have a scene.
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int current = GetSiblingIndex();
  if (current < 0) return;
  HierarchyChanged();
  auto self = std::move(list[size_t(current)]);
  list.erase(list.begin() + current);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

// Relies on the clamp to land at the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->destroyed() || child->name != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // If this child lacks the rest of the path, the search goes on to later siblings of the same
    // name.
    if (auto* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  HierarchyChanged();
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (Engine* e = Engine::CurrentOrNull()) e->ComponentAttached(ref);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& child : children_) child->SetSceneRecursive(s);
}

}  // namespace mg
