#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ads/AdObjects.h"
#include "ads/FireBaseController.h"
#include "ads/ZelAdmob.h"
#include "ads/ZelAds.h"
#include "ads/ZelFacebook.h"
#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/ad_sdk/TestAdArt.h"
#include "platform/automation/SceneDump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "shell/GameConsts.h"
#include "support/Frame.h"

namespace mg::test_support {

using ad_sdk::AdKind;
using ad_sdk::AdNetworkSimulator;
using ad_sdk::Network;

// Loads that end within a few frames, so that tests read in frames.
inline ad_sdk::AdsBehaviour QuickAds() {
  ad_sdk::AdsBehaviour b;
  for (ad_sdk::NetworkBehaviour* n : {&b.admob, &b.audience}) {
    n->banner = {true, 0.1, 0};
    n->interstitial = {true, 0.1, 0};
  }
  return b;
}

// An engine with the persistent ad objects created by a loading scene, a
// remote configuration service of its own (no source: fetches fail at once)
// and a fresh settings store.
class AdsWorld : public ::testing::Test {
 public:
  void SetUp() override {
    PlayerPrefs::Install(nullptr);
    Log::SetEcho(false);
    Log::StartCapture();
    FireBaseController::UseService(service_.get());
    engine_ = std::make_unique<Engine>();
    engine_->RegisterScene("LoadingGameScene", [](Scene& s) { CreatePersistentAdObjects(s); });
    engine_->RegisterScene("OtherScene", [](Scene& s) { ui::MakeCanvas(s, "Canvas", 0); });
  }
  void TearDown() override {
    engine_.reset();
    FireBaseController::UseService(nullptr);
    PlayerPrefs::Install(nullptr);
    Log::StopCapture();
    Log::SetEcho(true);
  }

  // Installs the behaviour, then opens the loading scene and runs its first frame.
  void Boot(const ad_sdk::AdsBehaviour& behaviour = QuickAds()) {
    AdNetworkSimulator::Current().SetBehaviour(behaviour);
    engine_->LoadSceneNow("LoadingGameScene");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Tick(test::kFrame);
  }
  void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

  void SetConfig(const std::string& text) { PlayerPrefs::SetString(GameConsts::ADS_CONFIG, text); }

  ZelAds& ads() { return *ZelAds::instance; }
  ZelAdmob& admob() { return *ZelAdmob::instance; }
  ZelFacebook& facebook() { return *ZelFacebook::instance; }
  AdNetworkSimulator& sim() { return AdNetworkSimulator::Current(); }
  int Loads(Network n, AdKind k) { return sim().loadsStarted(n, k); }

  GameObject* Visible(const std::string& name) { return automation::FindVisible(*engine_, name); }
  // How many objects of that name are on screen.
  int CountVisible(const std::string& name) {
    int n = 0;
    engine_->ForEachObject([&](GameObject& o) {
      if (o.name == name && o.activeInHierarchy()) ++n;
    });
    return n;
  }
  // A tap as the player makes it: pressed for one frame, released on the next.
  void Tap(Vec2 at) {
    InputOf(*engine_).PointerDown(at);
    Frames(1);
    InputOf(*engine_).PointerUp(at);
    Frames(1);
  }
  void TapObject(const std::string& name) {
    GameObject* o = Visible(name);
    ASSERT_NE(o, nullptr) << name << " is not on screen";
    Tap(automation::ObjectCanvasRect(*o)->Center());
  }
  bool Logged(const std::string& line) { return Log::Captured().find(line) != std::string::npos; }
  int TimesLogged(const std::string& line) {
    const std::string all = Log::Captured();
    int n = 0;
    for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    return n;
  }

  // Declared first: it outlives the engine whose controller talks to it.
  std::unique_ptr<RemoteConfigService> service_ = std::make_unique<RemoteConfigService>();
  std::unique_ptr<Engine> engine_;
};

}  // namespace mg::test_support
