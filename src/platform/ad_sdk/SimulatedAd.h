#pragma once

// What the simulated ads of both networks share: a unit id, loads answered by
// the simulator, the art drawn on its canvas, release, and for full-screen ads
// covering the application while shown. Each SDK builds its own ad classes,
// with that network's names and events, on these two bases.

#include <functional>
#include <memory>
#include <string>

#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/core/GameObject.h"

namespace mg::ad_sdk {

class SimulatedAd {
 public:
  SimulatedAd(const SimulatedAd&) = delete;
  SimulatedAd& operator=(const SimulatedAd&) = delete;

  // On screen right now: drawn and not hidden.
  bool onScreen() const;

 protected:
  // `className` and `releaseName` word the error of a use after release as
  // the SDK does ("BannerView.Show after Destroy").
  SimulatedAd(Network network, AdKind kind, std::string unitId, const char* className,
              const char* releaseName);
  ~SimulatedAd();

  // Throws std::logic_error once the ad is released.
  void Check(const char* operation) const;
  // Registered with a scene object, the ad hears nothing once that object is gone.
  void RegisterWith(GameObject& owner);
  bool Deliverable() const { return !released_ && (!registered_ || owner_); }
  // `fn`, run only while this ad lives and is deliverable: for the art's
  // buttons and the simulator's answers, which may come after either ended.
  std::function<void()> WhileDeliverable(std::function<void()> fn) const;
  void StartLoad(std::function<void()> onLoaded,
                 std::function<void(const std::string& error)> onFailed);
  // Marks the ad released and takes its art away; false if it already was.
  bool Release();
  void RemoveArt();
  // Tells whether this ad still lives after a call that may have destroyed it.
  std::weak_ptr<int> alive() const { return alive_; }

  const Network network_;
  const std::string unitId_;
  bool released_ = false;
  Handle<GameObject> art_;

 private:
  const AdKind kind_;
  const char* className_;
  const char* releaseName_;
  bool registered_ = false;
  Handle<GameObject> owner_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A full-screen ad: shown once per load, it covers the application, as
// another screen does on a phone, until it is closed or released.
class SimulatedFullscreenAd : public SimulatedAd {
 protected:
  using SimulatedAd::SimulatedAd;
  ~SimulatedFullscreenAd();

  // Draws the loaded ad over everything and covers the application. False
  // when a handler released or destroyed the ad meanwhile.
  bool Cover(std::function<void()> onClick, std::function<void()> onClose);
  // The user closed it: the application regains focus while the ad still
  // counts as open. False when a handler released or destroyed the ad meanwhile.
  bool Uncover();
  bool Release();

  bool loaded_ = false;

 private:
  // Gone without being closed (released while shown).
  void Withdraw();
  bool covering_ = false;
};

}  // namespace mg::ad_sdk
