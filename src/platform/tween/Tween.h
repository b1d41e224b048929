#pragma once

// Move, scale and colour tweens and delayed calls bound to an object (Tween::To,
// Tween::DelayedCall).

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

namespace mg {

class GameObject;

namespace detail {
struct TweenData;
}

// A running tween or delayed call, for setting its easing and callback.
class Tweener {
 public:
  Tweener() = default;
  explicit Tweener(std::shared_ptr<detail::TweenData> data) : data_(std::move(data)) {}
  Tweener& SetEase(Ease ease);
  Tweener& SetDelay(float seconds);
  Tweener& OnComplete(std::function<void()> callback);
  bool IsActive() const;
  // Stops it where it is, without its callback.
  void Kill();

 private:
  std::shared_ptr<detail::TweenData> data_;
};

// Tweens and delayed calls. Each is bound to an object and ends with it, so a
// callback never reaches a destroyed object. Time is the engine's game time.
class Tween {
 public:
  static Tweener Move(GameObject& target, Vec3 to, float duration);
  static Tweener MoveLocal(GameObject& target, Vec3 to, float duration);
  static Tweener MoveLocalX(GameObject& target, float to, float duration);
  static Tweener MoveLocalY(GameObject& target, float to, float duration);
  static Tweener MoveLocalZ(GameObject& target, float to, float duration);
  static Tweener Scale(GameObject& target, Vec3 to, float duration);
  static Tweener Scale(GameObject& target, float to, float duration);
  static Tweener RotateLocal(GameObject& target, float toDegrees, float duration);
  // Drives the colour of the target's first tintable component.
  static Tweener Color(GameObject& target, mg::Color to, float duration);
  // Calls onUpdate with values from `from` to `to`.
  static Tweener Value(GameObject& owner, float from, float to, float duration,
                       std::function<void(float)> onUpdate);
  // Calls fn once `delay` seconds have passed, unless `owner` is gone by then.
  static Tweener DelayedCall(GameObject& owner, float delay, std::function<void()> fn);

  // Jumps the target's running tweens to their end values without their callbacks.
  static void Complete(GameObject& target);
  // Stops the target's tweens and delayed calls where they are.
  static void Kill(GameObject& target);
  static bool IsTweening(const GameObject& target);
};

// The engine's system of tweens and delayed calls; advances them once a frame.
class TweenSystem final : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Tweens;
  TweenSystem();
  ~TweenSystem() override;
  void Add(std::shared_ptr<detail::TweenData> tween);
  // Delayed calls whose time has come, in the order they were made.
  void OnDelayedCalls(double now) override;
  void OnAnimate(double now) override;
  void OnEngineEnd() override { items_.clear(); }
  void Complete(const GameObject& target);
  void Kill(const GameObject& target);
  bool IsTweening(const GameObject& target) const;
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::shared_ptr<detail::TweenData>> items_;
};

// Destroys the object `delaySeconds` later, unless it is gone by then.
void Destroy(GameObject* obj, float delaySeconds);

}  // namespace mg
