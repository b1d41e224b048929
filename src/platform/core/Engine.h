#pragma once

// The engine: scenes and objects, the frame, time, focus and its systems, with the game-facing
// helpers.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace mg {

// The engine's systems, in the order the engine calls them within each step
// of a frame. A system names its place with `static constexpr SystemSlot kSlot`;
// the engine keeps one slot per place, so a system is found by its index and
// the order never depends on which system a run happened to use first.
enum class SystemSlot : uint8_t {
  Input,        // the pointer and keys of the frame, collected first
  SaveWarning,  // the "cannot save" line, refreshed before anything reads taps
  UiEvents,     // button presses, from the collected input
  Physics,
  Routines,
  Tweens,
  Sounds,      // plays what the frame asked for, at its end
  PauseCover,  // follows the pause state at the frame's end
  Workout,     // seeds a workout game's random numbers once its scene is in
  Extra,       // one system of a tool or a test
  Count,
};
inline constexpr size_t kSystemSlots = size_t(SystemSlot::Count);

// Engine parts with their own per-frame work (input, physics, tweens,
// routines, the user-interface event system). They are owned by the engine,
// made in their slot on first use through System<S>(), and called in slot
// order; the engine itself knows none of them.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After input has been collected, before anything else of the frame.
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*dt*/) {}
  // Every frame, paused or not, where delayed calls run; `now` is the platform clock.
  virtual void OnPlatformFrame(double /*now*/) {}
  // Frames of play only, after Update and the platform frame, in this order
  // across all systems: calls delayed by game time, then the work that
  // resumes once a frame, then animation. `now` is game time.
  virtual void OnDelayedCalls(double /*now*/) {}
  virtual void OnGameFrame(double /*now*/, uint64_t /*frame*/) {}
  virtual void OnAnimate(double /*now*/) {}
  // Last of every frame, paused or not, once the frame's scene load is done.
  virtual void OnFrameEnd() {}
  // An object is being destroyed (called once for each object of the subtree).
  virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
  // The engine is ending and every object has been destroyed: drop the work
  // that would reach them, before they are freed.
  virtual void OnEngineEnd() {}
};

// State that a layer above the engine keeps for one engine, such as the
// simulated ad networks: made on first use through State<S>() and ended with
// the engine, after its objects, so that every engine starts clean.
class EngineState {
 public:
  virtual ~EngineState() = default;
};

// Why play stands still. Any one of them pauses it.
enum class PauseHold : unsigned {
  FocusLost = 1u,     // the application does not have focus
  WindowAway = 2u,    // the window is minimised or hidden
  FullscreenAd = 4u,  // a full-screen ad covers the application
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

using SceneBuilder = std::function<void(Scene&)>;

// The engine: scenes and their objects, time, the frame, input and focus.
// One engine is current at a time; the static helpers below (Time, SceneManager,
// Instantiate, Destroy, ...) speak to it.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Scenes.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  // Takes effect at the end of the current frame.
  void LoadScene(const std::string& name);
  // Takes effect at the end of the next frame.
  void LoadSceneAsync(const std::string& name);
  // Loads a scene immediately (start-up and tests). Inside a frame the old
  // scene's objects are destroyed at once but freed at the frame's end; asked
  // for while a scene is being built, it waits for the end of the frame.
  void LoadSceneNow(const std::string& name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  const Scene& persistentScene() const { return *persistent_; }

  // One frame of `dt` seconds (capped at 1/3 s). While play is paused the
  // frame only takes input, runs work handed to the main thread, platform
  // timers and scene loads already asked for: no starts, fixed steps,
  // every-frame calls, delayed calls, routines or tweens, and game time and
  // the frame count stand still. A pause or resume takes effect from the next frame.
  void Tick(double dt);

  // Pausing. NotifyFocus sets FocusLost itself.
  void SetPauseHold(PauseHold hold, bool on);
  bool playPaused() const { return pauseHolds_ != 0; }
  bool pauseHeld(PauseHold hold) const { return (pauseHolds_ & unsigned(hold)) != 0; }

  // The platform's clock: advances with every frame, paused or not. Game
  // time is the part of it during which play ran.
  double platformTime() const { return platformTime_; }
  // Calls fn in the first frame at which `delay` seconds of the platform
  // clock have passed, paused or not, unless `owner` is gone by then. For
  // services that the platform runs beside the game (the simulated ad networks).
  void CallOnPlatformClock(GameObject& owner, double delay, std::function<void()> fn);

  // Time.
  double time() const { return time_; }
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : float(deltaTime_); }
  uint64_t frameCount() const { return frameCount_; }
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr double kMaxFrameTime = 1.0 / 3.0;
  int targetFrameRate = -1;

  // Focus (input is a system: platform/input/Input.h).
  // Tells every component, then the focus listeners. Asked for while a
  // notification is being delivered (an ad shown on regaining focus), it
  // follows once everyone has heard the first.
  void NotifyFocus(bool hasFocus);
  bool hasFocus() const { return hasFocus_; }
  // Told about focus changes after the components (the settings flush uses it).
  void AddFocusListener(std::function<void(bool)> listener);

  // Platform state.
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool isDebugBuild = false;
  // Asked for by Application::Quit(); the frame loop ends the run.
  bool quitRequested = false;
  int quitCode = 0;

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays);
  void Destroy(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  // Calls fn for every live object of the loaded scenes, parents before children.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // The system S, made in its slot on first use.
  template <class S>
  S& System() {
    const size_t k = size_t(S::kSlot);
    if (!systems_[k]) {
      systems_[k] = std::make_unique<S>();
      systemTypes_[k] = SystemType<S>();
    }
    CheckSlot(k, SystemType<S>());
    return static_cast<S&>(*systems_[k]);
  }
  // The system S if it has been made, or null.
  template <class S>
  S* FindSystem() const {
    const size_t k = size_t(S::kSlot);
    if (!systems_[k]) return nullptr;
    CheckSlot(k, SystemType<S>());
    return static_cast<S*>(systems_[k].get());
  }

  template <class S>
  S& State() {
    static_assert(std::is_base_of_v<EngineState, S>);
    std::unique_ptr<EngineState>& slot = states_[&kStateKey<S>];
    if (!slot) slot = std::make_unique<S>();
    return static_cast<S&>(*slot);
  }

  // Called by GameObject when components are added or activity changes.
  void ComponentAttached(Component& c);
  void ActivityChanged(GameObject& obj);

 private:
  void Awaken(Component& c);
  void AwakenTree(GameObject& obj);
  using ComponentList = std::vector<std::pair<Component*, std::shared_ptr<Lifetime>>>;
  // The components of the active objects in tree order, walked again only after the
  // hierarchy changed. Callers hold the list they got: a callback that changes the
  // hierarchy makes a new one and leaves theirs alone.
  std::shared_ptr<const ComponentList> Components() const;
  void RunStarts(const ComponentList& comps);
  void ApplyPendingLoad();
  void DestroyTree(GameObject& obj);
  void RemoveDead();
  void DeliverFocus(bool focus);
  void RunPlatformTimers();
  void BuildScene(const std::string& name);
  GameObject& CloneTree(const GameObject& original, CloneMap& map);

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  int pendingLoadFrames_ = -1;
  bool anyDead_ = false;
  int deferAwake_ = 0;
  // Frames, notifications and loads running now; RemoveDead waits for none.
  int busy_ = 0;
  bool building_ = false;
  // Scenes replaced during a frame, freed with the other dead objects.
  std::vector<std::unique_ptr<Scene>> retired_;

  double time_ = 0;
  double deltaTime_ = 0;
  double fixedAccumulator_ = 0;
  bool inFixedStep_ = false;
  uint64_t frameCount_ = 0;
  bool hasFocus_ = true;
  std::vector<std::function<void(bool)>> focusListeners_;
  bool deliveringFocus_ = false;
  std::vector<bool> pendingFocus_;
  unsigned pauseHolds_ = 0;
  double platformTime_ = 0;
  struct PlatformTimer {
    double due;
    std::shared_ptr<Lifetime> owner;
    std::function<void()> fn;
  };
  std::vector<PlatformTimer> platformTimers_;

  mutable std::shared_ptr<const ComponentList> components_;
  mutable uint64_t componentsVersion_ = 0;

  std::array<std::unique_ptr<EngineSystem>, kSystemSlots> systems_;
  // Which type each slot holds, so that two systems naming one slot are caught.
  std::array<const void*, kSystemSlots> systemTypes_{};
  template <class S>
  static const void* SystemType() {
    static const char tag = 0;
    return &tag;
  }
  // Ends the run with an error line when slot `k` holds another type than `type`.
  void CheckSlot(size_t k, const void* type) const;
  // Calls fn on every system made so far, in slot order.
  template <class Fn>
  void EachSystem(Fn&& fn) {
    for (auto& s : systems_)
      if (s) fn(*s);
  }
  // One key per kind of state: the address of its own variable.
  template <class S>
  static constexpr char kStateKey = 0;
  std::map<const void*, std::unique_ptr<EngineState>> states_;
  Engine* previous_ = nullptr;
};

// --- The game-facing helpers, speaking to the current engine. ---

struct Time {
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float time() { return float(Engine::Current().time()); }
  static uint64_t frameCount() { return Engine::Current().frameCount(); }
  static constexpr float fixedDeltaTime = Engine::kFixedDeltaTime;
};

struct SceneManager {
  static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
  static void LoadSceneAsync(const std::string& name) { Engine::Current().LoadSceneAsync(name); }
  static Scene* GetActiveScene() { return Engine::Current().activeScene(); }
};

struct Application {
  static void Quit(int code = 0) {
    Engine::Current().quitRequested = true;
    Engine::Current().quitCode = code;
  }
  static void SetTargetFrameRate(int fps) { Engine::Current().targetFrameRate = fps; }
  static int targetFrameRate() { return Engine::Current().targetFrameRate; }
  static bool isDebugBuild() { return Engine::Current().isDebugBuild; }
  static NetworkReachability internetReachability() { return Engine::Current().reachability; }
};

// A new object in the active scene (or under `parent`).
inline GameObject& CreateObject(std::string name, GameObject* parent = nullptr) {
  return Engine::Current().CreateObject(std::move(name), parent);
}
// A copy of `original` named "<name>(Clone)", placed under `parent`.
inline GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                               bool worldPositionStays = false) {
  return Engine::Current().Instantiate(original, parent, worldPositionStays);
}
// A copy placed at a world position and rotation.
GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation,
                        GameObject* parent = nullptr);
void Destroy(GameObject* obj);
inline void DontDestroyOnLoad(GameObject* obj) { Engine::Current().DontDestroyOnLoad(obj); }

}  // namespace mg
