#include "shell/ObjectManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"


namespace mg {

// The first pool to awake keeps Instance; a later one destroys its whole object, not just the
// component.
void ObjectManager::Awake() {
  if (!Instance)
    Instance = Handle<ObjectManager>(this);
  else if (Instance.get() != this)
    Destroy(&gameObject());
}

GameObject& ObjectManager::MakeCopy(const GameObject& tmpl) {
  GameObject& copy = Instantiate(tmpl, Holder.get(), false);
  // Lookups compare names, so an idle copy is found again only if it carries the template's exact
  // name.
  copy.name = tmpl.name;
  copy.localPosition = Vec3::Zero();
  return copy;
}

// Adds to what is already idle: templates A and B with num 2 append A, B, A, B.
void ObjectManager::PreCreateBundleEffect(int num) {
  for (int n = 0; n < num; ++n) {
    for (const Handle<GameObject>& t : EffectTemplates) {
      if (!t) continue;
      GameObject& copy = MakeCopy(*t);
      copy.localScale = Vec3::One();
      copy.setRotation(0);
      copy.SetActive(false);
      BundleEffectList.emplace_back(copy);
    }
  }
}

GameObject* ObjectManager::GetBundleEffect(const std::string& name, bool active) {
  GameObject* obj = nullptr;
  auto idle = std::find_if(BundleEffectList.begin(), BundleEffectList.end(),
                           [&](const Handle<GameObject>& h) { return h && h->name == name; });
  if (idle != BundleEffectList.end()) {
    obj = idle->get();
    // The object is read out first, because erase invalidates the iterator.
    BundleEffectList.erase(idle);
  } else {
    auto t = std::find_if(EffectTemplates.begin(), EffectTemplates.end(),
                          [&](const Handle<GameObject>& h) { return h && h->name == name; });
    if (t == EffectTemplates.end()) return nullptr;
    obj = &MakeCopy(**t);
  }
  // A reused copy may still have the scale and rotation its last user left. Position is not reset
  // here: MakeCopy and ReturnBundleEffect do that.
  obj->localScale = Vec3::One();
  obj->setRotation(0);
  obj->SetActive(active);
  BundleEffectActiveList.emplace_back(*obj);
  return obj;
}

void ObjectManager::ReturnBundleEffect(GameObject* obj) {
  // A null obj leaves an empty entry here, which the lookup by name skips.
  BundleEffectList.emplace_back(obj);
  auto it = std::find_if(BundleEffectActiveList.begin(), BundleEffectActiveList.end(),
                         [&](const Handle<GameObject>& h) { return h.get() == obj; });
  if (it != BundleEffectActiveList.end()) BundleEffectActiveList.erase(it);
  if (!obj) return;
  obj->SetActive(false);
  obj->SetParent(Holder.get(), true);
  obj->localPosition = Vec3::Zero();
}

void ObjectManager::Fields(FieldVisitor& v) {
  MG_FIELD(v, BundleEffectList);
  MG_FIELD(v, BundleEffectActiveList);
  MG_FIELD(v, EffectTemplates);
  MG_FIELD(v, Holder);
}

}  // namespace mg
