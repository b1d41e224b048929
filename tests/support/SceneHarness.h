#pragma once

// An engine with the run-long GameManager and one game's scene (from its row
// of the game table), for driving a game in-process: open a level, let game
// time pass, tap, look at the popups. Every game's in-process test uses it.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/GameCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "platform/world/Camera.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "support/Frame.h"

namespace mg::test {

class SceneHarness {
 public:
  // `game`'s scene from its row; `more` registers further scenes, such as
  // stand-ins for the screens a game returns to.
  explicit SceneHarness(GameManager::GameState game, uint64_t seed = 1,
                        const std::function<void(Engine&)>& more = {})
      : game_(FindGame(game)) {
    const GameInfo* owner = game_.scene ? FindGameByScene(game_.scene) : nullptr;
    if (!owner) throw std::logic_error("no scene for game " + std::string(game_.title));
    Boot(seed, [&](Engine& e) {
      e.RegisterScene(owner->scene, owner->build);
      if (more) more(e);
    });
  }
  // A scene registered by hand, for parts that are not a game of the table.
  explicit SceneHarness(const std::function<void(Engine&)>& registerScene, uint64_t seed = 1)
      : game_(FindGame(GameManager::GameState::NONE)) {
    Boot(seed, registerScene);
  }
  ~SceneHarness() { PlayerPrefs::Install(nullptr); }

  // Loads `scene` for `level` and runs its first frame.
  void Open(const std::string& scene, int level) {
    gm().Level = level;
    engine.LoadSceneNow(scene);
    engine.Tick(kFrame);
  }

  // Loads the game's scene for `level`, as its level button would; Open also
  // runs the scene's first frame, of `firstStep` seconds.
  void Load(int level) {
    gm().Level = level;
    gm().gamestate = game_.state;
    engine.LoadSceneNow(game_.scene);
  }
  void Open(int level, double firstStep = kFrame) {
    Load(level);
    engine.Tick(firstStep);
  }
  const GameInfo& game() const { return game_; }

  void Run(double seconds, double step = kFrame) { RunFor(engine, seconds, step); }

  // A player's taps, each pressed in one frame and released in the next: at
  // a canvas point, at the centre of a user-interface object's rectangle, at
  // a world object's place on screen.
  void TapAt(Vec2 canvasPoint) { test::TapAt(engine, canvasPoint); }
  void Tap(const GameObject& o) { TapAt(ui::CanvasRect(o).Center()); }
  void Tap(const std::string& nameOrPath) { Tap(Object(nameOrPath)); }
  void TapWorld(const GameObject& o) { TapAt(CameraView::Main().WorldToScreenPoint(o.position())); }
  void Back() { PressBack(engine); }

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
  // The first object of the loaded scenes with this name that is visible, or null.
  GameObject* Visible(const std::string& name) const {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
      if (!found && o.name == name && o.activeInHierarchy()) found = &o;
    });
    return found;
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
  // Names of the open popups, bottom of the stack first.
  std::vector<std::string> OpenPopups() const {
    std::vector<std::string> out;
    if (GameMessageManager* m = GameMessageManager::Instance.get())
      for (auto& p : m->popupStack)
        if (p.get()) out.push_back(p.life->gameObject().name);
    return out;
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

  Engine engine;

 private:
  void Boot(uint64_t seed, const std::function<void(Engine&)>& registerScenes) {
    PlayerPrefs::Install(nullptr);
    Random::Seed(seed);
    engine.RegisterScene(
        "Boot", [](Scene& s) { s.CreateObject("GameManager").AddComponent<GameManager>(); });
    registerScenes(engine);
    engine.LoadSceneNow("Boot");
  }

  const GameInfo& game_;
};

}  // namespace mg::test
