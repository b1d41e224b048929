#pragma once

// The play controller of a game scene: its flags, the countdown and time bar, the level cap, banner
// and back key.

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// The per-scene flags shared by a game controller and the result popups, the
// fixed-step countdown of GameManager::TimeRemain with its time bar, the level
// cap and the back key to the level-select screen. It knows no game rules.
//
// A timed game sets isTimeMode in its own Start; put the game controller's
// object before this one in the scene so that its Start runs first (Starts run
// in hierarchy order), or the bar is hidden as for an untimed game.
class GamePlayController : public Component {
  MG_COMPONENT(GamePlayController)
 public:
  static inline Handle<GamePlayController> instance;
  bool isGameStarted = false;
  bool isGamePaused = false;
  bool isGameFreezed = false;
  bool isGameEnded = false;
  bool isReceivingInput = false;
  bool isTimeMode = false;
  bool IsShowPopUp = false;
  Handle<Image> progressBarChalleger;
  Handle<GameObject> BarChallenger;
  bool isPause = false;
  float GameTime = 0;
  // Name of the scene active at set-up.
  std::string _scene;

  void InitGame();
  // GameManager::Level down to kMaxLevel; done on creation and again in InitGame.
  static void CapLevel();
  static constexpr int kMaxLevel = 20;
  void SetProgressBarFill(float progress);
  void RefreshProgressBar();
  // One step of the countdown.
  void UpdateGameFlow();
  // The clock's tick as a countdown going from `before` to `after` seconds
  // left passes 3, 2 or 1.
  static void TickLastSeconds(float before, float after);
  static constexpr int kTickedSeconds = 3;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override { UpdateGameFlow(); }
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
