#pragma once

// A result that completes later on another thread, with continuations; the remote configuration
// returns them.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace mg {

template <typename T>
class TaskSource;

namespace task_detail {
struct Empty {};
// What a task stores as its result; a Task<void> stores nothing.
template <typename T>
using Value = std::conditional_t<std::is_void_v<T>, Empty, T>;
}  // namespace task_detail

// The result of an asynchronous operation, shared between the code that waits for it and
// the code that ends it (a TaskSource). Copies refer to the same operation.
//
// A task ends exactly once, in one of three ways: completed (with a result), faulted (with
// an error text) or canceled.
//
// Threads:
// - ContinueWith: the continuation runs on the thread that ends the task; when the task
//   has already ended, it runs at once on the calling thread.
// - ContinueWithOnMainThread: the continuation is posted to mg::MainThread() when the task
//   ends (at once when it already has) and runs when the engine drains that queue.
// - An exception escaping a continuation is logged and goes no further.
// - Every other member may be called from any thread.
template <typename T>
class Task {
 public:
  using Continuation = std::function<void(const Task&)>;

  // True once the task has ended, in any of the three ways.
  bool IsDone() const {
    return Read([](const State& s) { return s.end != End::kNone; });
  }
  // Ended with a result.
  bool IsCompleted() const {
    return Read([](const State& s) { return s.end == End::kCompleted; });
  }
  bool IsFaulted() const {
    return Read([](const State& s) { return s.end == End::kFaulted; });
  }
  bool IsCanceled() const {
    return Read([](const State& s) { return s.end == End::kCanceled; });
  }

  // The result of a completed task; throws std::logic_error otherwise.
  const task_detail::Value<T>& Result() const requires(!std::is_void_v<T>) {
    std::lock_guard lock(state_->mutex);
    if (state_->end != End::kCompleted) throw std::logic_error("task has no result");
    return state_->value;
  }

  // The error text of a faulted task, empty otherwise.
  std::string Error() const {
    return Read([](const State& s) { return s.end == End::kFaulted ? s.error : std::string(); });
  }

  // Blocks until the task has ended and the continuations attached before its end have
  // run. Called from a continuation of this very task, it does not wait for the others.
  void Wait() const {
    std::unique_lock lock(state_->mutex);
    state_->settled_cv.wait(lock, [&] { return Settled(*state_); });
  }
  // As Wait(), giving up after `limit`; returns whether the task had settled.
  template <typename Rep, typename Period>
  bool WaitFor(std::chrono::duration<Rep, Period> limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->settled_cv.wait_for(lock, limit, [&] { return Settled(*state_); });
  }

  void ContinueWith(Continuation continuation) const {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->end == End::kNone) {
        state_->continuations.push_back(std::move(continuation));
        return;
      }
    }
    RunGuarded(continuation, *this);
  }

  void ContinueWithOnMainThread(Continuation continuation) const {
    ContinueWith([continuation = std::move(continuation)](const Task& task) {
      MainThread().Post([continuation, task] { RunGuarded(continuation, task); });
    });
  }

 private:
  friend class TaskSource<T>;

  enum class End { kNone, kCompleted, kFaulted, kCanceled };
  using Value = task_detail::Value<T>;

  struct State {
    std::mutex mutex;
    std::condition_variable settled_cv;
    End end = End::kNone;
    Value value{};
    std::string error;
    std::vector<Continuation> continuations;
    bool continuations_ran = false;
    std::thread::id ending_thread;
  };

  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  template <typename F>
  auto Read(F f) const {
    std::lock_guard lock(state_->mutex);
    return f(*state_);
  }

  static bool Settled(const State& s) {
    return s.end != End::kNone &&
           (s.continuations_ran || s.ending_thread == std::this_thread::get_id());
  }

  static void RunGuarded(const Continuation& continuation, const Task& task) {
    try {
      continuation(task);
    } catch (const std::exception& e) {
      Log::Error(std::string("task continuation threw: ") + e.what());
    } catch (...) {
      Log::Error("task continuation threw a non-standard exception");
    }
  }

  // Records the end (only the first one counts) and runs the continuations outside the
  // lock, so that they may use the task and attach further continuations.
  template <typename Fill>
  bool Finish(End end, Fill fill) const {
    std::vector<Continuation> continuations;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->end != End::kNone) return false;
      state_->end = end;
      state_->ending_thread = std::this_thread::get_id();
      fill(*state_);
      continuations.swap(state_->continuations);
    }
    for (const auto& continuation : continuations) RunGuarded(continuation, *this);
    {
      std::lock_guard lock(state_->mutex);
      state_->continuations_ran = true;
    }
    state_->settled_cv.notify_all();
    return true;
  }

  std::shared_ptr<State> state_;
};

// The ending side of a Task. Each Set* call after the first is ignored and returns false.
template <typename T>
class TaskSource {
 public:
  TaskSource() : task_(std::make_shared<typename Task<T>::State>()) {}

  Task<T> GetTask() const { return task_; }

  bool SetResult(task_detail::Value<T> value) requires(!std::is_void_v<T>) {
    return task_.Finish(Task<T>::End::kCompleted,
                        [&](typename Task<T>::State& s) { s.value = std::move(value); });
  }
  bool SetResult() requires(std::is_void_v<T>) {
    return task_.Finish(Task<T>::End::kCompleted, [](typename Task<T>::State&) {});
  }
  bool SetError(std::string error) {
    return task_.Finish(Task<T>::End::kFaulted,
                        [&](typename Task<T>::State& s) { s.error = std::move(error); });
  }
  bool SetCanceled() {
    return task_.Finish(Task<T>::End::kCanceled, [](typename Task<T>::State&) {});
  }

 private:
  Task<T> task_;
};

}  // namespace mg
