#pragma once

// How the simulated networks answer loads (fill, delay, failures), per engine; the SDKs ask it.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_sdk/AdsBehaviour.h"
#include "platform/ad_sdk/SimulatedNetworks.h"
#include "platform/core/Engine.h"

namespace mg::ad_sdk {

enum class AdKind { Banner, Interstitial };
std::string_view ToString(Network network);

struct LoadResult {
  bool loaded = false;
  std::string error;  // why it failed, as the network words it
};

// The back end of both simulated ad networks. It answers loads after the delay
// of the behaviour in force, on the platform clock (so also while play is
// paused), on the main thread, and owns the canvas that shown ads are drawn
// on, above every scene. Each engine has its own, so a new run starts clean.
// Main thread only.
class AdNetworkSimulator : public EngineState {
 public:
  // The simulator of the running engine.
  static AdNetworkSimulator& Current();
  // The same, or null while no engine runs.
  static AdNetworkSimulator* CurrentOrNull();

  // Also forgets the loads counted so far (fail_first starts over).
  void SetBehaviour(const AdsBehaviour& behaviour);
  const AdsBehaviour& behaviour() const { return behaviour_; }

  // Answers a load through `done` once the delay has passed. An empty unit id
  // fails, as the real networks refuse it.
  void StartLoad(Network network, AdKind kind, const std::string& unitId,
                 std::function<void(const LoadResult&)> done);

  int loadsStarted(Network network, AdKind kind) const { return Count(network, kind).started; }
  int loadsFailed(Network network, AdKind kind) const { return Count(network, kind).failed; }

  // The application id that the AdMob SDK was initialised with.
  std::string admobAppId;

  // The canvas of shown ads in the engine's persistent scene, made on first use.
  GameObject& Overlay();
  static constexpr int kOverlaySortingOrder = 30000;

  // The user opened an ad: the application loses focus. `onReturn` runs when
  // it regains focus.
  void LeaveApplication(std::function<void()> onReturn);
  // Called by the overlay when the application regains focus.
  void FocusGained();

  // A full-screen ad covers the application, as another activity on a phone:
  // the first cover takes focus away and pauses play.
  void CoverOpened();
  // The cover is closed by the user: with the last one gone the application
  // regains focus (if it had lost it) and play resumes. The ad calls it
  // before its own closed event, so the game hears of focus while the ad
  // is still open.
  void CoverClosed();
  // The cover went without being closed (the ad was released while shown):
  // once none is left, play resumes and focus comes back in the next frame.
  void CoverRemoved();
  int covers() const { return covers_; }

 private:
  struct Counter {
    int started = 0;
    int failed = 0;
  };
  Counter& Count(Network network, AdKind kind) {
    return counters_[size_t(network) * 2 + size_t(kind)];
  }
  const Counter& Count(Network network, AdKind kind) const {
    return counters_[size_t(network) * 2 + size_t(kind)];
  }

  AdsBehaviour behaviour_;
  std::array<Counter, kNetworkCount * 2> counters_{};
  Handle<GameObject> overlay_;
  std::vector<std::function<void()>> onReturn_;
  int covers_ = 0;
};

// Size of the networks' standard banner in their own units (points), and the
// factor that scales it to the canvas width, as phones do.
inline constexpr float kBannerUnitsWide = 320;
inline constexpr float kBannerUnitsHigh = 50;
float CanvasPixelsPerUnit();

}  // namespace mg::ad_sdk
