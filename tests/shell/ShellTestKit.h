#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "shell/GameManager.h"
#include "support/Frame.h"

namespace mg::test {

// Each test starts from an empty settings store and a fixed random sequence.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Install(nullptr);
    Random::Seed(7);
  }
  void TearDown() override { PlayerPrefs::Install(nullptr); }

  // The live GameManager; the first call makes it on its own root, as the
  // loading scene does (a second copy would remove itself).
  GameManager& MakeGameManager() {
    if (GameManager* gm = GameManager::Instance.get()) return *gm;
    return engine.CreateObject("GameManager").AddComponent<GameManager>();
  }

  // Frames until `seconds` have passed.
  void Run(double seconds) { RunFor(engine, seconds); }

  // The first visible object with this name, or null.
  GameObject* Visible(const std::string& name) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
      if (!found && o.name == name && o.activeInHierarchy()) found = &o;
    });
    return found;
  }

  // A player's tap at the centre of the object's rectangle: press in one
  // frame, release in the next.
  void Tap(const GameObject& o) { TapAt(ui::CanvasRect(o).Center()); }
  void Tap(const std::string& name) {
    GameObject* o = Visible(name);
    ASSERT_NE(o, nullptr) << "no visible " << name;
    Tap(*o);
  }
  void TapAt(Vec2 p) { test::TapAt(engine, p); }
  void Back() { PressBack(engine); }
  std::string SceneName() const {
    return engine.activeScene() ? engine.activeScene()->name() : std::string();
  }

  Engine engine;
};

}  // namespace mg::test
