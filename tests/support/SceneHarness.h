#pragma once

// An engine with the run-long GameManager and one game scene, for driving a
// game in-process: open a level, let game time pass, look at the popups.

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"

namespace mg::test {

class SceneHarness {
 public:
  SceneHarness(const std::function<void(Engine&)>& registerScene, uint64_t seed = 1) {
    PlayerPrefs::Install(nullptr);
    Random::Seed(seed);
    engine.RegisterScene(
        "Boot", [](Scene& s) { s.CreateObject("GameManager").AddComponent<GameManager>(); });
    registerScene(engine);
    engine.LoadSceneNow("Boot");
  }
  ~SceneHarness() { PlayerPrefs::Install(nullptr); }

  // Loads the scene for `level` and runs its first frame.
  void Open(const std::string& scene, int level) {
    gm().Level = level;
    engine.LoadSceneNow(scene);
    engine.Tick(kFrame);
  }

  void Run(double seconds, double step = kFrame) {
    long frames = std::lround(seconds / step);
    for (long i = 0; i < frames; ++i) engine.Tick(step);
  }

  GameManager& gm() const {
    GameManager* g = GameManager::Instance.get();
    if (!g) throw std::logic_error("no GameManager");
    return *g;
  }
  GamePlayController& play() const {
    GamePlayController* p = GamePlayController::instance.get();
    if (!p) throw std::logic_error("no GamePlayController");
    return *p;
  }

  GameObject& Object(const std::string& nameOrPath) const {
    GameObject* o = engine.activeScene() ? engine.activeScene()->Find(nameOrPath) : nullptr;
    if (!o) throw std::logic_error("no object " + nameOrPath);
    return *o;
  }
  template <class T>
  T& Get(const std::string& nameOrPath) const {
    T* c = Object(nameOrPath).GetComponent<T>();
    if (!c) throw std::logic_error("no component on " + nameOrPath);
    return *c;
  }

  // Name of the popup on top of the stack, "" when none is open.
  std::string TopPopup() const {
    GameMessageManager* m = GameMessageManager::Instance.get();
    if (!m || m->popupStack.empty() || !m->popupStack.back().get()) return "";
    return m->popupStack.back().life->gameObject().name;
  }
  std::string PopupScore(const std::string& popup) const {
    const char* field = popup == "PopupComplete" ? "Score_Win" : "Score";
    return Get<Text>("PopupCanvas/" + popup + "/Panel/" + field).text;
  }

  // Sprite names used by the scene's images (inactive ones too) and by
  // `extra` that have no art file.
  std::vector<std::string> MissingSprites(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> names = extra;
    engine.ForEachObject([&](GameObject& o) {
      if (Image* img = o.GetComponent<Image>(); img && !img->sprite.empty())
        names.push_back(img->sprite);
    });
    std::vector<std::string> missing;
    for (const std::string& n : names)
      if (!std::filesystem::exists(std::string(MG_ASSETS_DIR) + "/sprites/" + n + ".svg"))
        missing.push_back(n);
    return missing;
  }

  static constexpr double kFrame = 1.0 / 60.0;
  Engine engine;
};

}  // namespace mg::test
