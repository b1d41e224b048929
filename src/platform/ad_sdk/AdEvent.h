#pragma once

// The simulated SDKs' events: subscribers, tokens to unsubscribe, raising on the main thread.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mg::ad_sdk {

// An SDK event with any number of subscribers. Subscribe gives a token that
// unsubscribes that one handler again. A handler may subscribe, unsubscribe,
// clear the event or even destroy the ad that owns it while the event runs;
// handlers taken off meanwhile are skipped.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;
  ~AdEvent() { list_->clear(); }

  int Subscribe(Handler handler) {
    list_->emplace_back(++lastToken_, std::move(handler));
    return lastToken_;
  }
  void Unsubscribe(int token) {
    std::erase_if(*list_, [token](const auto& entry) { return entry.first == token; });
  }
  void Clear() { list_->clear(); }
  bool empty() const { return list_->empty(); }

  void Raise(Args... args) const {
    // The shared list outlives this event if a handler destroys its owner.
    std::shared_ptr<List> list = list_;
    List round = *list;
    for (auto& [token, handler] : round) {
      if (!Contains(*list, token)) continue;
      handler(args...);
    }
  }

 private:
  using List = std::vector<std::pair<int, Handler>>;
  static bool Contains(const List& list, int token) {
    for (auto& entry : list)
      if (entry.first == token) return true;
    return false;
  }
  std::shared_ptr<List> list_ = std::make_shared<List>();
  int lastToken_ = 0;
};

}  // namespace mg::ad_sdk
