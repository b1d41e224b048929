#pragma once

// The daily workout's home card, workout screen and progress screen.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "shell/GameManager.h"

namespace mg {

// The home screen's "Today's workout" card: how many of the day's three games
// are done and the streak. A tap opens the workout screen.
class WorkoutCard : public Component {
  MG_COMPONENT(WorkoutCard)
 public:
  Handle<Text> Status;

  void OpenWorkout();
  void Start() override;
  void Fields(FieldVisitor& v) override;
};

// One of the workout screen's three games.
class WorkoutEntry : public Component {
  MG_COMPONENT(WorkoutEntry)
 public:
  std::string game;  // "ODD_NUMBER"
  std::string area;  // "Attention"
  bool done = false;
  Handle<Image> Icon;
  Handle<Text> Name;
  Handle<Text> Area;
  Handle<GameObject> Tick;
  Handle<GameObject> Open;  // the ring shown while not done

  void Fields(FieldVisitor& v) override;
};

// Today's workout: the three games, one button for the next not done, and the
// way to the progress screen. The back key leads home.
class WorkoutSceneController : public Component {
  MG_COMPONENT(WorkoutSceneController)
 public:
  std::vector<Handle<WorkoutEntry>> Entries;
  Handle<Text> DateLine;
  Handle<Text> Status;
  Handle<GameObject> StartButton;
  Handle<Text> StartLabel;
  Handle<GameObject> Finished;
  Handle<Text> FinishedText;

  // Opens the first game not yet done today.
  void StartWorkout();
  void OpenProgress();
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  int next_ = -1;  // entry the start button opens, and its game
  GameManager::GameState nextGame_ = GameManager::GameState::NONE;
};

// The progress screen: the streaks, the last five weeks, the levels won per day
// and each area's share of levels won. The back key returns to the screen that
// opened it.
class Progress : public Component {
  MG_COMPONENT(Progress)
 public:
  int streak = 0;
  int bestStreak = 0;
  std::vector<std::string> days;  // 35, oldest first
  std::vector<float> areas;       // in the order of the skill areas

  Handle<Text> StreakText;
  Handle<Text> BestText;
  std::vector<Handle<Image>> DayCells;
  std::vector<Handle<Text>> DayNumbers;
  std::vector<Handle<Text>> WeekdayNames;
  Handle<GameObject> TodayRing;
  std::vector<Handle<GameObject>> WonBars;
  Handle<Text> ChartFirst;
  Handle<Text> ChartTop;
  std::vector<Handle<Image>> AreaFills;
  std::vector<Handle<Text>> AreaShares;

  // The screen that the back key returns to.
  static inline std::string returnScene = "HomeScene";
  static void OpenFrom(const std::string& scene);

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

void BuildWorkoutScene(Scene& scene);
void BuildProgressScene(Scene& scene);
// The home screen's card (and its progress button), under the home canvas.
void AddWorkoutCard(GameObject& canvas);

}  // namespace mg
