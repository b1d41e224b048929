#pragma once

// Frame-spanning routines (C++20 coroutines) bound to an object: wait seconds, a frame, or until.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/routine/Coroutine.h"

namespace mg {

class GameObject;
class Component;
class RoutineSystem;

// Resume in the first frame at which `seconds` of game time have passed.
struct WaitForSeconds {
  float seconds;
};
// Resume in the next frame.
struct NextFrame {};
// Resume in the first frame at which the condition holds (tested once a frame).
struct WaitUntil {
  std::function<bool()> condition;
};

// A frame-spanning routine, written as a C++20 coroutine:
//
//   Routine Loading::Run() {
//     co_await WaitForSeconds{1.5f};
//     SceneManager::LoadScene("HomeScene");
//   }
//
// A routine does nothing until started with StartRoutine(owner, routine); it
// then runs at once up to its first wait. It ends with its owner object.
// `co_await otherRoutine()` runs the other one and waits until it is done.
class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Seconds, Frame, Condition, Child };
  struct State {
    bool done = false;
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    std::shared_ptr<State> child;
    std::shared_ptr<State> state = std::make_shared<State>();
    std::shared_ptr<Lifetime> owner;
    RoutineSystem* system = nullptr;
    uint64_t id = 0;

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      promise_type* promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(handle_type) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  handle_type Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(handle_type h) : handle_(h) {}
  handle_type handle_ = nullptr;
};

// An identifier of a started routine, for stopping it.
struct RoutineId {
  uint64_t value = 0;
};

// The engine's system of routines; resumes the waiting ones once a frame.
class RoutineSystem final : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Routines;
  ~RoutineSystem() override;
  RoutineId Start(GameObject& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const GameObject& owner);
  void OnGameFrame(double now, uint64_t frame) override;
  void OnEngineEnd() override;
  size_t size() const { return entries_.size(); }

 private:
  friend struct Routine::promise_type;
  struct Entry {
    uint64_t id;
    Routine::handle_type handle;
    const GameObject* ownerObject;
    // The routine that awaits this one (0: none); stopping it stops this one too.
    uint64_t parent = 0;
  };
  // Runs a routine up to its next wait; true while it still has work left.
  bool Step(Routine::handle_type h);
  std::shared_ptr<Routine::State> StartChild(Routine child, const std::shared_ptr<Lifetime>& owner,
                                             uint64_t parentId);
  bool Ready(const Routine::promise_type& p, double now, uint64_t frame) const;

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  double now_ = 0;
  uint64_t frame_ = 0;
};

RoutineId StartRoutine(Component& owner, Routine routine);
RoutineId StartRoutine(GameObject& owner, Routine routine);
void StopRoutine(RoutineId id);
void StopAllRoutines(GameObject& owner);

}  // namespace mg
