#pragma once

// A loaded scene: a name and the root objects it owns.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace mg {

// A loaded scene: a name and its root objects, which it owns.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // A new object, a root of this scene or a child of `parent`.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // First live object with this name, searched depth first; a '/' path is
  // followed from the roots.
  GameObject* Find(std::string_view nameOrPath) const;

 private:
  friend class GameObject;
  friend class Engine;
  std::unique_ptr<GameObject> Release(GameObject* root);
  void Adopt(std::unique_ptr<GameObject> root, int index = -1);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace mg
