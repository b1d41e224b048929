#pragma once

// Work handed from other threads to the main thread, drained once a frame.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace mg {

// Work handed from other threads to the main thread. The engine drains the
// queue once per frame, before the every-frame calls.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }

  // Runs everything posted so far; work posted while draining waits for the next call.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& work : batch) work();
  }

  bool Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

  // Work running on another thread whose result will be posted here. A headless
  // run, whose clock is virtual, waits for it before each frame so that what a
  // script sees does not depend on how fast the machine is.
  void BeginBackgroundWork() {
    std::lock_guard lock(mutex_);
    ++in_flight_;
  }
  // Call after the work's result (if any) has been posted.
  void EndBackgroundWork() {
    {
      std::lock_guard lock(mutex_);
      if (in_flight_ > 0) --in_flight_;
    }
    settled_.notify_all();
  }
  // True once no background work is in flight; false if `limit` passed first.
  bool WaitForBackgroundWork(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, limit, [&] { return in_flight_ == 0; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable settled_;
  std::vector<std::function<void()>> pending_;
  int in_flight_ = 0;
};

// The process-wide queue drained by the running engine.
MainThreadQueue& MainThread();

}  // namespace mg
