#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace mg {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  HierarchyChanged();
  GameObject& ref = *obj;
  if (parent) {
    ref.parent_ = parent;
    ref.scene_ = parent->scene_;
    parent->children_.push_back(std::move(obj));
  } else {
    ref.scene_ = this;
    roots_.push_back(std::move(obj));
  }
  return ref;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view head = nameOrPath.substr(0, slash);
    // Roots may share a name, so a failed search below one goes on to the next.
    for (auto& root : roots_)
      if (!root->destroyed() && root->name == head)
        if (auto* found = root->Find(nameOrPath.substr(slash + 1))) return found;
    return nullptr;
  }
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
    // A destroyed object hides its whole subtree.
    if (o.destroyed()) return nullptr;
    if (o.name == nameOrPath) return &o;
    for (auto& child : o.children())
      if (auto* found = walk(*child)) return found;
    return nullptr;
  };
  for (auto& root : roots_)
    if (auto* found = walk(*root)) return found;
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == root) {
      HierarchyChanged();
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root, int index) {
  HierarchyChanged();
  root->parent_ = nullptr;
  root->SetSceneRecursive(this);
  if (index < 0 || size_t(index) >= roots_.size())
    roots_.push_back(std::move(root));
  else
    roots_.insert(roots_.begin() + index, std::move(root));
}

}  // namespace mg
