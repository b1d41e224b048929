/*
 * Runs timed animations and delayed callbacks on game objects. An animating Tween function
 * normally packs a start and an end value into an update function, hands the resulting TweenData
 * to the engine's TweenSystem and returns a Tweener for further setup. OnDelayedCalls and
 * OnAnimate walk the same list, each running its own kind of item. Killing an item only sets its
 * finished flag and a later pass erases it, so callbacks may kill items while the list is being
 * walked.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"

namespace mg {
namespace detail {

struct TweenData {
  Handle<GameObject> target;
  // Selects the pass that runs the item: OnDelayedCalls when true, OnAnimate when false. Delayed
  // calls leave duration, ease and apply unused.
  bool isDelayedCall = false;
  double start = 0;
  float delay = 0;
  float duration = 0;
  Ease ease = kDefaultEase;
  // Applies the eased fraction (0..1) to the target.
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  bool finished = false;
};

}  // namespace detail

using detail::TweenData;

namespace {

// Slack in seconds for comparing double times with float delays. 0.1f is slightly above 0.1, so
// without it a 0.1 s delay would miss a frame at exactly 0.1 and fire one frame later.
constexpr double kEpsilon = 1e-6;

Tweener Start(GameObject& target, float duration, std::function<void(float)> apply) {
  auto data = std::make_shared<TweenData>();
  data->target = Handle<GameObject>(target);
  data->start = Engine::Current().time();
  data->duration = std::max(0.f, duration);
  data->apply = std::move(apply);
  Engine::Current().System<TweenSystem>().Add(data);
  return Tweener(data);
}

Tintable* FindTintable(GameObject& obj) {
  for (auto& c : obj.components())
    if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
  return nullptr;
}

}  // namespace

Tweener& Tweener::SetEase(Ease ease) {
  if (data_) data_->ease = ease;
  return *this;
}
Tweener& Tweener::SetDelay(float seconds) {
  if (data_) data_->delay = std::max(0.f, seconds);
  return *this;
}
// A delayed call keeps its function in this same slot, so using this on one replaces that
// function.
Tweener& Tweener::OnComplete(std::function<void()> callback) {
  if (data_) data_->onComplete = std::move(callback);
  return *this;
}
bool Tweener::IsActive() const { return data_ && !data_->finished && data_->target; }
void Tweener::Kill() {
  if (data_) data_->finished = true;
}

// The start position is read here, not when a delay ends, and each update writes an absolute
// position, so moves made by other code meanwhile are overwritten.
Tweener Tween::Move(GameObject& target, Vec3 to, float duration) {
  Handle<GameObject> h(target);
  Vec3 from = target.position();
  return Start(target, duration, [h, from, to](float t) {
    if (auto* o = h.get()) o->setPosition(from + (to - from) * t);
  });
}

Tweener Tween::MoveLocal(GameObject& target, Vec3 to, float duration) {
  Handle<GameObject> h(target);
  Vec3 from = target.localPosition;
  return Start(target, duration, [h, from, to](float t) {
    if (auto* o = h.get()) o->localPosition = from + (to - from) * t;
  });
}

// Writes one axis only, so tweens of different local axes can run side by side.
Tweener Tween::MoveLocalX(GameObject& target, float to, float duration) {
  Handle<GameObject> h(target);
  float from = target.localPosition.x;
  return Start(target, duration, [h, from, to](float t) {
    if (auto* o = h.get()) o->localPosition.x = from + (to - from) * t;
  });
}

Tweener Tween::MoveLocalY(GameObject& target, float to, float duration) {
  Handle<GameObject> h(target);
  float from = target.localPosition.y;
  return Start(target, duration, [h, from, to](float t) {
    if (auto* o = h.get()) o->localPosition.y = from + (to - from) * t;
  });
}

Tweener Tween::MoveLocalZ(GameObject& target, float to, float duration) {
  Handle<GameObject> h(target);
  float from = target.localPosition.z;
  return Start(target, duration, [h, from, to](float t) {
    if (auto* o = h.get()) o->localPosition.z = from + (to - from) * t;
  });
}

Tweener Tween::Scale(GameObject& target, Vec3 to, float duration) {
  Handle<GameObject> h(target);
  Vec3 from = target.localScale;
  return Start(target, duration, [h, from, to](float t) {
    if (auto* o = h.get()) o->localScale = from + (to - from) * t;
  });
}

Tweener Tween::Scale(GameObject& target, float to, float duration) {
  return Scale(target, Vec3{to, to, to}, duration);
}

// Interpolates the plain number, not the shortest turn: going from 350 to 10 passes 180 halfway
// instead of crossing 360.
Tweener Tween::RotateLocal(GameObject& target, float toDegrees, float duration) {
  Handle<GameObject> h(target);
  float from = target.localRotation;
  return Start(target, duration, [h, from, toDegrees](float t) {
    if (auto* o = h.get()) o->localRotation = from + (toDegrees - from) * t;
  });
}

Tweener Tween::Color(GameObject& target, mg::Color to, float duration) {
  Tintable* tint = FindTintable(target);
  if (!tint) {
    Log::Error("colour tween on " + target.name + ", which has nothing to colour");
    // The empty update keeps the timing, so OnComplete still fires after the duration.
    return Start(target, duration, [](float) {});
  }
  Handle<GameObject> h(target);
  mg::Color from = tint->GetColor();
  return Start(target, duration, [h, from, to](float t) {
    GameObject* o = h.get();
    if (!o) return;
    // Looked up again on each update, so the tween holds no pointer to a component that may since
    // have been removed.
    if (Tintable* tt = FindTintable(*o))
      tt->SetColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                    from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
  });
}

Tweener Tween::Value(GameObject& owner, float from, float to, float duration,
                     std::function<void(float)> onUpdate) {
  return Start(owner, duration,
               [from, to, fn = std::move(onUpdate)](float t) { fn(from + (to - from) * t); });
}

Tweener Tween::DelayedCall(GameObject& owner, float delay, std::function<void()> fn) {
  auto data = std::make_shared<TweenData>();
  data->target = Handle<GameObject>(owner);
  data->isDelayedCall = true;
  data->start = Engine::Current().time();
  data->delay = std::max(0.f, delay);
  data->onComplete = std::move(fn);
  Engine::Current().System<TweenSystem>().Add(data);
  return Tweener(data);
}

void Tween::Complete(GameObject& target) {
  Engine::Current().System<TweenSystem>().Complete(target);
}
void Tween::Kill(GameObject& target) { Engine::Current().System<TweenSystem>().Kill(target); }
bool Tween::IsTweening(const GameObject& target) {
  return Engine::Current().System<TweenSystem>().IsTweening(target);
}

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::Add(std::shared_ptr<TweenData> tween) { items_.push_back(std::move(tween)); }

void TweenSystem::OnDelayedCalls(double now) {
  // Index loop: callbacks may add new items.
  for (size_t i = 0; i < items_.size(); ++i) {
    // The copied pointer keeps the item usable when a callback grows items_.
    auto item = items_[i];
    if (!item->isDelayedCall || item->finished) continue;
    if (!item->target) {
      item->finished = true;
      continue;
    }
    if (now + kEpsilon >= item->start + item->delay) {
      item->finished = true;
      if (item->onComplete) item->onComplete();
    }
  }
  std::erase_if(items_, [](const auto& t) { return t->finished && t->isDelayedCall; });
}

void TweenSystem::OnAnimate(double now) {
  for (size_t i = 0; i < items_.size(); ++i) {
    auto item = items_[i];
    if (item->isDelayedCall || item->finished) continue;
    if (!item->target) {
      item->finished = true;
      continue;
    }
    double elapsed = now - item->start - item->delay;
    if (elapsed < 0) continue;
    // With start 10, delay 0.5, duration 2 and now 11.5, elapsed is 1 and fraction 0.5, which the
    // default OutQuad turns into 0.75. A zero duration goes straight to 1 instead of dividing by
    // zero.
    float fraction = item->duration <= 0 ? 1.f : float(std::min(1.0, elapsed / item->duration));
    if (elapsed + kEpsilon >= item->duration) fraction = 1.f;
    item->apply(Evaluate(item->ease, fraction));
    // Killed by its own update: no callback.
    if (fraction >= 1.f && !item->finished) {
      item->finished = true;
      // The target is tested again because the update just applied may have destroyed it.
      if (item->onComplete && item->target) item->onComplete();
    }
  }
  std::erase_if(items_, [](const auto& t) { return t->finished; });
}

// Jumps the target's tweens to their end values, even those still waiting for their delay, without
// calling onComplete. Delayed calls are left alone.
void TweenSystem::Complete(const GameObject& target) {
  // By index, and only the tweens running now: a value tween's update may start others.
  for (size_t i = 0, n = items_.size(); i < n; ++i) {
    auto item = items_[i];
    if (item->isDelayedCall || item->finished || item->target.get() != &target) continue;
    // Set before the update runs, so an update that calls Complete again does not re-enter this
    // tween.
    item->finished = true;
    item->apply(Evaluate(item->ease, 1.f));
  }
}

// Covers delayed calls too, so a pending delayed Destroy of the target is cancelled along with its
// tweens.
void TweenSystem::Kill(const GameObject& target) {
  for (auto& item : items_)
    if (item->target.get() == &target) item->finished = true;
}

bool TweenSystem::IsTweening(const GameObject& target) const {
  return std::any_of(items_.begin(), items_.end(), [&](const auto& t) {
    return !t->isDelayedCall && !t->finished && t->target.get() == &target;
  });
}

void Destroy(GameObject* obj, float delaySeconds) {
  if (!obj) return;
  if (delaySeconds <= 0) {
    Destroy(obj);
    return;
  }
  // The call is owned by obj and captures a handle, so nothing happens if obj is gone before the
  // delay ends.
  Handle<GameObject> h(obj);
  Tween::DelayedCall(*obj, delaySeconds, [h] {
    if (auto* o = h.get()) Engine::Current().Destroy(o);
  });
}

}  // namespace mg
