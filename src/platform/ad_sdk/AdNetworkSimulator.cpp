#include "platform/ad_sdk/AdNetworkSimulator.h"

#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

namespace mg::ad_sdk {
namespace {

// Lets the simulator hear focus changes of the engine it draws in.
class AdOverlay : public Component {
  MG_COMPONENT_NOCOPY(AdOverlay)
 public:
  void OnApplicationFocus(bool hasFocus) override {
    if (hasFocus) AdNetworkSimulator::Current().FocusGained();
  }
};

std::string FailureText(Network network, bool noFill, int failure) {
  const NetworkFacts& facts = FactsOf(network);
  if (noFill) return facts.noFill;
  return std::string(facts.networkError) + " (simulated failure " + std::to_string(failure) + ")";
}

}  // namespace

std::string_view ToString(Network network) { return FactsOf(network).name; }

float CanvasPixelsPerUnit() { return kCanvasWidth / kBannerUnitsWide; }

AdNetworkSimulator& AdNetworkSimulator::Current() {
  return Engine::Current().State<AdNetworkSimulator>();
}

AdNetworkSimulator* AdNetworkSimulator::CurrentOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? &engine->State<AdNetworkSimulator>() : nullptr;
}

void AdNetworkSimulator::SetBehaviour(const AdsBehaviour& behaviour) {
  behaviour_ = behaviour;
  counters_ = {};
}

void AdNetworkSimulator::StartLoad(Network network, AdKind kind, const std::string& unitId,
                                   std::function<void(const LoadResult&)> done) {
  ++Count(network, kind).started;
  const NetworkBehaviour& of = behaviour_.of(network);
  const LoadBehaviour behaviour = kind == AdKind::Banner ? of.banner : of.interstitial;
  // The delay is rounded as a tween's would be, so loads end in the same frames as before.
  Engine::Current().CallOnPlatformClock(
      Overlay(), double(float(behaviour.delay)),
      [this, network, kind, unitId, behaviour, done = std::move(done)] {
        Counter& count = Count(network, kind);
        LoadResult result;
        if (unitId.empty()) {
          result.error = FactsOf(network).invalidId;
        } else if (Application::internetReachability() == NetworkReachability::NotReachable) {
          // As a real network: nothing arrives without a connection. This
          // is not one of the failures that `fail_first` counts.
          result.error = "Network error (no internet connection)";
          done(result);
          return;
        } else if (!behaviour.fill || count.failed < behaviour.fail_first) {
          result.error = FailureText(network, !behaviour.fill, count.failed + 1);
        } else {
          result.loaded = true;
        }
        if (!result.loaded) ++count.failed;
        done(result);
      });
}

GameObject& AdNetworkSimulator::Overlay() {
  if (GameObject* o = overlay_.get()) return *o;
  Engine& engine = Engine::Current();
  GameObject& canvas = ui::MakeCanvas(engine.persistentScene(), "AdNetworks", kOverlaySortingOrder);
  canvas.GetComponent<Canvas>()->inputWhilePaused = true;
  canvas.AddComponent<AdOverlay>();
  overlay_ = Handle<GameObject>(canvas);
  return canvas;
}

void AdNetworkSimulator::LeaveApplication(std::function<void()> onReturn) {
  if (onReturn) onReturn_.push_back(std::move(onReturn));
  // Left from a full-screen ad, the application has no focus to lose any more.
  if (Engine::Current().hasFocus()) Engine::Current().NotifyFocus(false);
}

void AdNetworkSimulator::CoverOpened() {
  Engine& engine = Engine::Current();
  if (covers_++ > 0) return;
  engine.SetPauseHold(PauseHold::FullscreenAd, true);
  if (engine.hasFocus()) engine.NotifyFocus(false);
}

void AdNetworkSimulator::CoverClosed() {
  if (covers_ <= 0) return;
  if (--covers_ > 0) return;
  Engine& engine = Engine::Current();
  engine.SetPauseHold(PauseHold::FullscreenAd, false);
  if (!engine.hasFocus()) engine.NotifyFocus(true);
}

void AdNetworkSimulator::CoverRemoved() {
  if (covers_ <= 0) return;
  if (--covers_ > 0) return;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  engine->SetPauseHold(PauseHold::FullscreenAd, false);
  // Nobody closed it, so nobody handed the focus back: the application gets
  // it in the next frame, outside the adapter call that released the ad.
  // Bound to the overlay, so nothing runs while the engine shuts down.
  if (GameObject* overlay = overlay_.get(); overlay && !overlay->destroyed()) {
    engine->CallOnPlatformClock(*overlay, 0, [this] {
      Engine& e = Engine::Current();
      if (covers_ == 0 && !e.hasFocus()) e.NotifyFocus(true);
    });
  }
}

void AdNetworkSimulator::FocusGained() {
  auto pending = std::move(onReturn_);
  onReturn_.clear();
  for (auto& fn : pending) fn();
}

}  // namespace mg::ad_sdk
