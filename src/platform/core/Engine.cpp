#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace mg {
namespace {

Engine* current = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

}  // namespace

Engine::Engine() : persistent_(std::make_unique<Scene>(kPersistentSceneName)) {
  previous_ = current;
  current = this;
}

Engine::~Engine() {
  // Everything ends with the engine: mark every object destroyed so that
  // handles kept in class-wide fields read as absent afterwards.
  auto killAll = [this](Scene* s) {
    if (!s) return;
    for (size_t i = 0; i < s->roots_.size(); ++i) DestroyTree(*s->roots_[i]);
  };
  killAll(active_.get());
  killAll(persistent_.get());
  EachSystem([&](EngineSystem& s) { s.OnEngineEnd(); });
  retired_.clear();
  active_.reset();
  persistent_.reset();
  // Objects freed above may still speak to the states.
  states_.clear();
  for (auto& s : systems_) s.reset();
  // Engines need not end in the reverse order of their start: unlink this one
  // from the chain wherever it sits, so no engine ever points at a dead one.
  if (current == this) {
    current = previous_;
  } else {
    for (Engine* e = current; e; e = e->previous_) {
      if (e->previous_ == this) {
        e->previous_ = previous_;
        break;
      }
    }
  }
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void Engine::CheckSlot(size_t k, const void* type) const {
  if (systemTypes_[k] == type) return;
  // A programming fault: two systems name one slot. Nothing sensible can follow.
  Log::Error("engine: two systems name the system slot " + std::to_string(k));
  std::abort();
}

bool Engine::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [name, _] : builders_) names.push_back(name);
  return names;
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("scene " + name + " is not registered");
    return;
  }
  pendingLoad_ = name;
  pendingLoadFrames_ = 0;
}

void Engine::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("scene " + name + " is not registered");
    return;
  }
  pendingLoad_ = name;
  pendingLoadFrames_ = 1;
}

void Engine::LoadSceneNow(const std::string& name) {
  pendingLoad_ = name;
  pendingLoadFrames_ = 0;
  // Asked for while a scene is being built or woken: it follows at the end of the frame.
  if (building_) return;
  ApplyPendingLoad();
  RemoveDead();
}

void Engine::BuildScene(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("scene " + name + " is not registered");
    return;
  }
  building_ = true;
  ++busy_;
  if (active_) {
    for (size_t i = 0; i < active_->roots_.size(); ++i) DestroyTree(*active_->roots_[i]);
    anyDead_ = true;
    // Freed by RemoveDead: the caller of LoadSceneNow may be one of its objects.
    retired_.push_back(std::move(active_));
  }
  active_ = std::make_unique<Scene>(name);
  HierarchyChanged();
  size_t keptBefore = persistent_->roots_.size();
  ++deferAwake_;
  it->second(*active_);
  --deferAwake_;
  // Objects are created in hierarchy order; wake them in the same order, the
  // ones the builder kept across loads too. The list is taken first because
  // Awake may create or destroy objects.
  std::vector<GameObject*> roots;
  for (auto& r : active_->roots_) roots.push_back(r.get());
  for (size_t i = keptBefore; i < persistent_->roots_.size(); ++i)
    roots.push_back(persistent_->roots_[i].get());
  for (GameObject* r : roots)
    if (!r->destroyed()) AwakenTree(*r);
  --busy_;
  building_ = false;
}

void Engine::ApplyPendingLoad() {
  if (pendingLoad_.empty()) return;
  if (pendingLoadFrames_ > 0) {
    --pendingLoadFrames_;
    return;
  }
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  pendingLoadFrames_ = -1;
  BuildScene(name);
}

void Engine::ComponentAttached(Component& c) {
  if (deferAwake_ > 0) return;
  GameObject& o = c.gameObject();
  if (!o.destroyed() && o.activeInHierarchy()) Awaken(c);
}

void Engine::ActivityChanged(GameObject& obj) {
  if (deferAwake_ > 0) return;
  // Activation: wake what never woke, enable what did.
  // Components and children added by these calls were woken as they came:
  // only the ones present at the start are walked, or they would be enabled twice.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    size_t components = o.components_.size(), children = o.children_.size();
    for (size_t i = 0; i < components; ++i) {
      Component& c = *o.components_[i];
      if (!c.awoken_)
        Awaken(c);
      else
        c.OnEnable();
    }
    for (size_t i = 0; i < children && i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  walk(obj);
}

void Engine::Awaken(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.Awake();
  if (!c.gameObject().destroyed() && c.gameObject().activeInHierarchy()) c.OnEnable();
}

void Engine::AwakenTree(GameObject& obj) {
  if (!obj.activeSelf() || obj.destroyed()) return;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Awaken(*obj.components_[i]);
    if (obj.destroyed()) return;
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) AwakenTree(*obj.children_[i]);
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  if (parent) return parent->scene_->CreateObject(std::move(name), parent);
  if (!active_) active_ = std::make_unique<Scene>("Untitled");
  return active_->CreateObject(std::move(name));
}

GameObject& Engine::CloneTree(const GameObject& original, CloneMap& map) {
  // The copy is built detached and then adopted by the caller.
  auto* copy = new GameObject(original.name);
  copy->layer = original.layer;
  copy->tag = original.tag;
  copy->localPosition = original.localPosition;
  copy->localScale = original.localScale;
  copy->localRotation = original.localRotation;
  copy->size = original.size;
  copy->active_ = original.active_;
  map[&original] = copy;
  for (auto& c : original.components_) {
    auto cloned = c->Clone();
    if (!cloned) {
      Log::Error("component " + std::string(c->typeName()) + " of " + original.name +
                 " cannot be copied");
      continue;
    }
    cloned->enabled = c->enabled;
    cloned->owner_ = copy;
    copy->components_.push_back(std::move(cloned));
  }
  for (auto& child : original.children_) {
    if (child->destroyed()) continue;
    GameObject& childCopy = CloneTree(*child, map);
    childCopy.parent_ = copy;
    copy->children_.emplace_back(&childCopy);
  }
  return *copy;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent,
                                bool worldPositionStays) {
  CloneMap map;
  ++deferAwake_;
  std::unique_ptr<GameObject> copy(&CloneTree(original, map));
  copy->name = original.name + "(Clone)";
  for (auto& entry : map)
    for (auto& c : entry.second->components_) c->Remap(map);
  GameObject& ref = *copy;
  Scene* target = parent ? parent->scene_ : (original.scene_ && original.scene_ != persistent_.get()
                                                  ? original.scene_
                                                  : active_.get());
  if (!target) {
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    target = active_.get();
  }
  Vec3 worldPos = original.position();
  float worldRot = original.rotation();
  Vec3 worldScale = original.lossyScale();
  if (parent) {
    ref.parent_ = parent;
    ref.SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(copy));
    HierarchyChanged();
    if (worldPositionStays) {
      ref.setPosition(worldPos);
      ref.setRotation(worldRot);
      Vec3 ps = parent->lossyScale();
      auto safeDiv = [](float v, float d) { return d == 0 ? 0.f : v / d; };
      ref.localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                        safeDiv(worldScale.z, ps.z)};
    }
  } else {
    target->Adopt(std::move(copy));
    ref.localPosition = worldPos;
    ref.localRotation = worldRot;
    ref.localScale = worldScale;
  }
  --deferAwake_;
  // Under an inactive parent the copy wakes when it becomes active, like any object.
  if (deferAwake_ == 0 && ref.activeInHierarchy()) AwakenTree(ref);
  return ref;
}

void Engine::DestroyTree(GameObject& obj) {
  // OnDestroy may destroy this object or a parent again: tell each component once.
  if (obj.destroyed() || obj.destroying_) return;
  obj.destroying_ = true;
  // By index: OnDestroy may add objects beside the ones being destroyed.
  for (size_t i = 0; i < obj.children_.size(); ++i) DestroyTree(*obj.children_[i]);
  EachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(obj); });
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (!c.awoken_) continue;
    if (obj.activeInHierarchy()) c.OnDisable();
    c.OnDestroy();
  }
  obj.life_->alive = false;
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  DestroyTree(*obj);
  HierarchyChanged();
  anyDead_ = true;
}

void Engine::RemoveDead() {
  // Frees destroyed subtrees; until now they stayed in place so that loops over
  // children during the frame were safe. Never while a frame or a notification
  // runs: the object whose call is running may be among them.
  if (busy_ > 0 || !anyDead_) return;
  anyDead_ = false;
  HierarchyChanged();
  retired_.clear();
  auto prune = [](std::vector<std::unique_ptr<GameObject>>& list) {
    std::erase_if(list, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
  };
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    prune(o.children_);
    for (auto& c : o.children_) walk(*c);
  };
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    prune(s->roots_);
    for (auto& r : s->roots_) walk(*r);
  }
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get() || !root->scene_) return;
  auto owned = root->scene_->Release(root);
  if (owned) persistent_->Adopt(std::move(owned));
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.destroyed()) return;
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (Scene* s : {persistent_.get(), active_.get()}) {
    if (!s) continue;
    for (size_t i = 0; i < s->roots_.size(); ++i) walk(*s->roots_[i]);
  }
}

std::shared_ptr<const Engine::ComponentList> Engine::Components() const {
  if (components_ && componentsVersion_ == HierarchyVersion()) return components_;
  auto list = std::make_shared<ComponentList>();
  list->reserve(components_ ? components_->size() : 0);
  // Inactive subtrees are skipped whole: nothing below an inactive object is active.
  auto walk = [&](auto&& self, GameObject& o) -> void {
    if (o.destroyed() || !o.activeSelf()) return;
    for (auto& c : o.components_) list->emplace_back(c.get(), o.life_);
    for (size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
  };
  for (Scene* s : {persistent_.get(), active_.get()})
    if (s)
      for (size_t i = 0; i < s->roots_.size(); ++i) walk(walk, *s->roots_[i]);
  components_ = std::move(list);
  componentsVersion_ = HierarchyVersion();
  return components_;
}

void Engine::RunStarts(const ComponentList& comps) {
  for (auto& [c, life] : comps) {
    if (!life->alive || c->started_ || !c->isActiveAndEnabled()) continue;
    if (!c->awoken_) Awaken(*c);
    if (!life->alive) continue;
    c->started_ = true;
    c->Start();
  }
}

void Engine::NotifyFocus(bool focus) {
  if (deliveringFocus_) {
    pendingFocus_.push_back(focus);
    return;
  }
  deliveringFocus_ = true;
  DeliverFocus(focus);
  while (!pendingFocus_.empty()) {
    bool next = pendingFocus_.front();
    pendingFocus_.erase(pendingFocus_.begin());
    DeliverFocus(next);
  }
  deliveringFocus_ = false;
}

void Engine::DeliverFocus(bool focus) {
  hasFocus_ = focus;
  SetPauseHold(PauseHold::FocusLost, !focus);
  ++busy_;
  auto comps = Components();
  for (auto& [c, life] : *comps)
    if (life->alive && c->isActiveAndEnabled() && c->awoken_) c->OnApplicationFocus(focus);
  for (auto& listener : focusListeners_) listener(focus);
  --busy_;
}

void Engine::SetPauseHold(PauseHold hold, bool on) {
  if (on)
    pauseHolds_ |= unsigned(hold);
  else
    pauseHolds_ &= ~unsigned(hold);
}

void Engine::CallOnPlatformClock(GameObject& owner, double delay, std::function<void()> fn) {
  platformTimers_.push_back(
      {platformTime_ + std::max(0.0, delay), owner.lifetime(), std::move(fn)});
}

void Engine::RunPlatformTimers() {
  constexpr double kEpsilon = 1e-6;
  // In the order they were made; a timer made by a callback that is already
  // due runs in this frame too, as delayed calls do.
  for (size_t i = 0; i < platformTimers_.size(); ++i) {
    if (!platformTimers_[i].fn) continue;
    if (!platformTimers_[i].owner->alive) {
      platformTimers_[i].fn = nullptr;
      continue;
    }
    if (platformTime_ + kEpsilon < platformTimers_[i].due) continue;
    auto fn = std::move(platformTimers_[i].fn);
    platformTimers_[i].fn = nullptr;
    fn();
  }
  std::erase_if(platformTimers_, [](const PlatformTimer& t) { return !t.fn; });
}

void Engine::AddFocusListener(std::function<void(bool)> listener) {
  focusListeners_.push_back(std::move(listener));
}

void Engine::Tick(double dt) {
  ++busy_;
  dt = std::clamp(dt, 0.0, kMaxFrameTime);
  platformTime_ += dt;
  // Decided once for the whole frame: a pause asked for during it (an ad shown
  // by a click) lets the frame finish, as a phone does.
  const bool play = !playPaused();
  if (play) {
    deltaTime_ = dt;
    time_ += dt;
    ++frameCount_;
  } else {
    deltaTime_ = 0;
  }

  // In slot order; a system's input work (a button click) may make another system, which
  // still hears this frame's input when its slot comes later.
  EachSystem([&](EngineSystem& s) { s.OnInput(); });
  MainThread().Drain();

  if (play) {
    auto comps = Components();
    RunStarts(*comps);

    fixedAccumulator_ += dt;
    inFixedStep_ = true;
    while (fixedAccumulator_ + 1e-9 >= kFixedDeltaTime) {
      fixedAccumulator_ -= kFixedDeltaTime;
      comps = Components();
      for (auto& [c, life] : *comps)
        if (life->alive && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
      EachSystem([&](EngineSystem& s) { s.OnFixedStep(kFixedDeltaTime); });
    }
    inFixedStep_ = false;

    comps = Components();
    RunStarts(*comps);
    for (auto& [c, life] : *comps)
      if (life->alive && c->started_ && c->isActiveAndEnabled()) c->Update();

    RunPlatformTimers();
    EachSystem([&](EngineSystem& s) { s.OnPlatformFrame(platformTime_); });
    EachSystem([&](EngineSystem& s) { s.OnDelayedCalls(time_); });
    EachSystem([&](EngineSystem& s) { s.OnGameFrame(time_, frameCount_); });
    EachSystem([&](EngineSystem& s) { s.OnAnimate(time_); });

    comps = Components();
    for (auto& [c, life] : *comps)
      if (life->alive && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  } else {
    RunPlatformTimers();
    EachSystem([&](EngineSystem& s) { s.OnPlatformFrame(platformTime_); });
  }

  // A load asked for before the pause still happens: the new scene's objects
  // are created now and start once play resumes.
  ApplyPendingLoad();
  EachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });
  --busy_;
  RemoveDead();
}

GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation,
                        GameObject* parent) {
  GameObject& copy = Engine::Current().Instantiate(original, parent, false);
  copy.setPosition(position);
  copy.setRotation(rotation);
  return copy;
}

void Destroy(GameObject* obj) { Engine::Current().Destroy(obj); }

}  // namespace mg
