#pragma once

// The scene's pool of named effect objects.

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mg {

// A pool of effect objects looked up by name: hands out a copy of a named
// template, reusing an idle copy when there is one. One pool per scene.
class ObjectManager : public Component {
  MG_COMPONENT_NOCOPY(ObjectManager)
 public:
  // Idle objects in the order they were added; may hold null entries.
  std::vector<Handle<GameObject>> BundleEffectList;
  // Objects handed out.
  std::vector<Handle<GameObject>> BundleEffectActiveList;
  // What the pool can copy, each found by its name.
  std::vector<Handle<GameObject>> EffectTemplates;
  Handle<GameObject> Holder;
  static inline Handle<ObjectManager> Instance;

  void PreCreateBundleEffect(int num);
  // A copy of the template called `name` (or an idle one), or null.
  GameObject* GetBundleEffect(const std::string& name, bool active);
  void ReturnBundleEffect(GameObject* obj);

  void Awake() override;
  void Fields(FieldVisitor& v) override;

 private:
  GameObject& MakeCopy(const GameObject& tmpl);
};

}  // namespace mg
