#pragma once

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

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

// The process-wide queue drained by the running engine.
MainThreadQueue& MainThread();

}  // namespace mg
