/*
 * Checks the countdown, its bar, the back key and the warning ticks in a small scene. TimedGame
 * sets the mode and the budget in its Start, then the play controller lowers TimeRemain and fills
 * the bar from it. A test has to make the GameManager before it opens the scene, because TimedGame
 * writes to it; after that it ticks the engine and reads the results.
 */
#include "shell/GamePlayController.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Sounds.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

// A game controller's set-up, running before the play controller's as the
// game scenes order them.
class TimedGame : public Component {
  MG_COMPONENT(TimedGame)
 public:
  bool timed = true;
  float budget = 10;
  void Start() override {
    // The play controller must have published its instance by now, although its own Start is still
    // to come.
    GamePlayController::instance->isTimeMode = timed;
    GamePlayController::instance->GameTime = budget;
    // TimeRemain runs down while GameTime keeps the whole budget; the bar shows their ratio, such
    // as 8 / 10 = 0.8.
    GameManager::Instance->TimeRemain = budget;
  }
};

class GamePlayControllerTest : public test::ShellTest {
 protected:
  // Registers "Game" with a bar and the two controllers, and opens it.
  void OpenGame(bool timed, float budget = 10) {
    engine.RegisterScene("LevelSelectScene", [](Scene&) {});
    engine.RegisterScene("Game", [this, timed, budget](Scene& s) {
      GameObject& canvas = ui::MakeCanvas(s);
      GameObject& bar = ui::MakeRect(canvas, "Bar", {0, 0}, {400, 40});
      Image& fill = ui::MakeImage(bar, "Fill", "bar_fill", {0, 0}, {400, 40});
      fill.type = ImageType::Filled;
      // Created ahead of "Play" so that its Start comes first, and given its values before that
      // Start reads them.
      TimedGame& g = s.CreateObject("Game").AddComponent<TimedGame>();
      g.timed = timed;
      g.budget = budget;
      GamePlayController& play = s.CreateObject("Play").AddComponent<GamePlayController>();
      play.BarChallenger = Handle<GameObject>(&bar);
      play.progressBarChalleger = Handle<Image>(&fill);
      // The scene owns both objects, so these pointers are good only while it stays loaded.
      bar_ = &bar;
      fill_ = &fill;
    });
    engine.LoadSceneNow("Game");
  }
  GameObject* bar_ = nullptr;
  Image* fill_ = nullptr;
};

TEST_F(GamePlayControllerTest, CountsDownInFixedStepsWhateverTheFrameRate) {
  GameManager& gm = MakeGameManager();
  OpenGame(true, 10);
  // 2 s in uneven frames: 100 fixed steps of 0.02 s.
  for (int i = 0; i < 40; ++i) engine.Tick(i % 2 ? 0.03 : 0.07);
  EXPECT_NEAR(gm.TimeRemain, 8.0f, 1e-3);
  EXPECT_NEAR(fill_->fillAmount, 0.8f, 1e-3);
  EXPECT_TRUE(bar_->activeSelf());
}

TEST_F(GamePlayControllerTest, UntimedLevelHidesTheBarAndKeepsTheTime) {
  GameManager& gm = MakeGameManager();
  OpenGame(false);
  engine.Tick(test::kFrame);
  // Set after the first frame, because TimedGame's Start would overwrite it with the budget.
  gm.TimeRemain = 4;
  Run(1);
  EXPECT_FALSE(bar_->activeSelf());
  EXPECT_EQ(gm.TimeRemain, 4);
}

TEST_F(GamePlayControllerTest, EndedLevelFreezesTimeAndBarKeepsItsFraction) {
  GameManager& gm = MakeGameManager();
  OpenGame(true, 10);
  Run(1);
  GamePlayController::instance->isGameEnded = true;
  float left = gm.TimeRemain;
  Run(2);
  EXPECT_EQ(gm.TimeRemain, left);
  // About 9 of the 10 s are left when the level ends, so the bar has to stay near 0.9.
  EXPECT_NEAR(fill_->fillAmount, left / 10, 1e-4);
}

TEST_F(GamePlayControllerTest, CountdownStopsAtMostOneStepBelowZeroWithAnEmptyBar) {
  GameManager& gm = MakeGameManager();
  OpenGame(true, 0.5f);
  // Runs for twice the budget. The last step may start just above zero and end up to one fixed
  // step below it, but no further step may follow.
  Run(1);
  EXPECT_LE(gm.TimeRemain, 0);
  EXPECT_GT(gm.TimeRemain, -Time::fixedDeltaTime - 1e-4);
  EXPECT_LE(fill_->fillAmount, 0);
}

TEST_F(GamePlayControllerTest, BonusAboveTheBudgetShowsAFullBar) {
  GameManager& gm = MakeGameManager();
  OpenGame(true, 10);
  engine.Tick(test::kFrame);
  // The ratio would be 15 / 10 = 1.5, and the bar has to stop at 1.
  gm.TimeRemain = 15;
  engine.Tick(0.02);
  EXPECT_EQ(fill_->fillAmount, 1.f);
}

TEST_F(GamePlayControllerTest, LevelAboveTwentyIsCappedAtSetUp) {
  GameManager& gm = MakeGameManager();
  gm.Level = 21;
  OpenGame(true);
  engine.Tick(test::kFrame);
  EXPECT_EQ(gm.Level, 20);
}

TEST_F(GamePlayControllerTest, BackKeyOpensLevelSelectAtOnce) {
  MakeGameManager();
  OpenGame(true);
  engine.Tick(test::kFrame);
  Back();
  EXPECT_EQ(SceneName(), "LevelSelectScene");
}

TEST_F(GamePlayControllerTest, ZeroBudgetLeavesTheBarEmptyRatherThanNaN) {
  MakeGameManager();
  OpenGame(true, 0);
  engine.Tick(0.02);
  // 0 / 0 would give NaN, which equals nothing, so this comparison would fail on it.
  EXPECT_EQ(fill_->fillAmount, 0.f);
}

TEST_F(GamePlayControllerTest, ClockTicksOnceAsEachOfTheLastThreeSecondsBegins) {
  struct Case {
    bool timed;
    float budget;
    bool endedAt25;  // the level ends 2.5 s in
    std::vector<double> ticks;  // game time of each tick
  };
  // Ticks fall where 3, 2 and 1 s remain. A budget of 5 gets there after 2, 3 and 4 s. A budget of
  // 2.5 starts below 3, which leaves two ticks, at 0.5 and 1.5 s. Ending the level at 2.5 s leaves
  // only the first of the three.
  const Case cases[] = {
      {true, 5, false, {2, 3, 4}},
      {true, 2.5f, false, {0.5, 1.5}},
      {true, 5, true, {2}},
      {false, 5, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "budget " << c.budget << (c.timed ? "" : " untimed")
                                    << (c.endedAt25 ? ", ended" : ""));
    MakeGameManager();
    OpenGame(c.timed, c.budget);
    const Sounds& sounds = engine.System<Sounds>();
    // The engine and its sound counter run on from row to row, so both time and ticks are measured
    // from their values here.
    const double start = engine.time();
    std::vector<double> at;
    uint64_t seen = sounds.playedCount(SoundEffect::Tick);
    for (int i = 0; i < 6 * 60; ++i) {
      engine.Tick(test::kFrame);
      const double t = engine.time() - start;
      if (c.endedAt25 && t >= 2.5) GamePlayController::instance->isGameEnded = true;
      // Adds one entry per new tick, so two within one frame would count as two.
      for (; seen < sounds.playedCount(SoundEffect::Tick); ++seen) at.push_back(t);
    }
    ASSERT_EQ(at.size(), c.ticks.size());
    for (size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k], c.ticks[k], 0.04) << k;
  }
}

}  // namespace
}  // namespace mg
