#include "platform/ad_sdk/SimulatedAd.h"

#include <stdexcept>

#include "platform/ad_sdk/TestAdArt.h"
#include "platform/core/Engine.h"

namespace mg::ad_sdk {

SimulatedAd::SimulatedAd(Network network, AdKind kind, std::string unitId, const char* className,
                         const char* releaseName)
    : network_(network),
      unitId_(std::move(unitId)),
      kind_(kind),
      className_(className),
      releaseName_(releaseName) {}

SimulatedAd::~SimulatedAd() { RemoveArt(); }

bool SimulatedAd::onScreen() const {
  GameObject* o = art_.get();
  return o && o->activeSelf();
}

void SimulatedAd::Check(const char* operation) const {
  if (released_)
    throw std::logic_error(std::string(className_) + "." + operation + " after " + releaseName_);
}

void SimulatedAd::RegisterWith(GameObject& owner) {
  owner_ = Handle<GameObject>(owner);
  registered_ = true;
}

std::function<void()> SimulatedAd::WhileDeliverable(std::function<void()> fn) const {
  std::weak_ptr<int> alive = alive_;
  return [this, alive, fn = std::move(fn)] {
    if (!alive.expired() && Deliverable()) fn();
  };
}

void SimulatedAd::StartLoad(std::function<void()> onLoaded,
                            std::function<void(const std::string&)> onFailed) {
  std::weak_ptr<int> alive = alive_;
  AdNetworkSimulator::Current().StartLoad(
      network_, kind_, unitId_,
      [this, alive, onLoaded = std::move(onLoaded),
       onFailed = std::move(onFailed)](const LoadResult& r) {
        if (alive.expired() || !Deliverable()) return;
        if (r.loaded)
          onLoaded();
        else
          onFailed(r.error);
      });
}

bool SimulatedAd::Release() {
  if (released_) return false;
  released_ = true;
  RemoveArt();
  return true;
}

void SimulatedAd::RemoveArt() {
  if (GameObject* o = art_.get()) mg::Destroy(o);
  art_.reset();
}

SimulatedFullscreenAd::~SimulatedFullscreenAd() { Withdraw(); }

bool SimulatedFullscreenAd::Cover(std::function<void()> onClick, std::function<void()> onClose) {
  loaded_ = false;
  std::weak_ptr<int> alive = this->alive();
  art_ = Handle<GameObject>(MakeInterstitialArt(network_, WhileDeliverable(std::move(onClick)),
                                                WhileDeliverable(std::move(onClose))));
  covering_ = true;
  AdNetworkSimulator::Current().CoverOpened();
  return !alive.expired() && !released_;
}

bool SimulatedFullscreenAd::Uncover() {
  RemoveArt();
  std::weak_ptr<int> alive = this->alive();
  if (covering_) {
    covering_ = false;
    AdNetworkSimulator::Current().CoverClosed();
  }
  return !alive.expired() && !released_;
}

bool SimulatedFullscreenAd::Release() {
  if (released_) return false;
  loaded_ = false;
  Withdraw();
  return SimulatedAd::Release();
}

void SimulatedFullscreenAd::Withdraw() {
  if (!covering_) return;
  covering_ = false;
  if (AdNetworkSimulator* sim = AdNetworkSimulator::CurrentOrNull()) sim->CoverRemoved();
}

}  // namespace mg::ad_sdk
