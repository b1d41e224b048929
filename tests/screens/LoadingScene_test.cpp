/*
 * Checks that the loading scene leads on to the right scene after about 1.5 seconds: Home on a
 * fresh start, or the scene recorded in LastSceneName. One GameManager has to live through these
 * changes with its level intact. The remaining tests check that the scenes are registered under
 * the expected names and that the back key works in 23-FastestFingers.
 */
#include <gtest/gtest.h>

#include "screens/ScreenScenes.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

class LoadingSceneTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterAllScenes(engine);
  }
};

TEST_F(LoadingSceneTest, StartOpensHomeAfterOneAndAHalfSecondsWithTheManagerAlive) {
  engine.LoadSceneNow(StartSceneName());
  ASSERT_TRUE(GameManager::Instance);
  // Being in the persistent scene is what lets the manager outlive each scene load.
  EXPECT_EQ(GameManager::Instance->gameObject().scene(), &engine.persistentScene());
  // The two runs fall on either side of the 1.5 second mark: still loading at 1.45, Home by 1.55.
  Run(1.45);
  EXPECT_EQ(SceneName(), "LoadingGameScene");
  EXPECT_EQ(engine.targetFrameRate, 60);
  Run(0.1);
  EXPECT_EQ(SceneName(), "HomeScene");
  EXPECT_TRUE(GameManager::Instance);
}

TEST_F(LoadingSceneTest, ReturningThroughLoadingOpensTheRecordedSceneWithTheSameLevel) {
  engine.LoadSceneNow(StartSceneName());
  GameManager* gm = GameManager::Instance.get();
  gm->Level = 7;
  gm->gamestate = GameManager::GameState::ODD_NUMBER;
  gm->LastSceneName = "11-OddNumber";
  // This enters the loading scene a second time while a manager already exists. The existing one
  // must be kept, with its level, and no second one may remain, hence the count below.
  engine.LoadSceneNow("LoadingGameScene");
  Run(1.6);
  EXPECT_EQ(SceneName(), "11-OddNumber");
  EXPECT_EQ(GameManager::Instance.get(), gm);
  EXPECT_EQ(gm->Level, 7);
  // The name stays recorded for the next replay.
  EXPECT_EQ(gm->LastSceneName, "11-OddNumber");
  int managers = 0;
  engine.ForEachObject(
      [&](GameObject& o) { managers += o.GetComponent<GameManager>() != nullptr; });
  EXPECT_EQ(managers, 1);
}

TEST_F(LoadingSceneTest, EveryCatalogueSceneIsRegistered) {
  for (const char* name :
       {"LoadingGameScene", "HomeScene", "LevelSelectScene", "1-QuickSearchSkill",
        "2-LeftVsRightBrainScene", "3-MemoryPower", "4-RememberFaces", "5-Concentration",
        "8-Multitasking", "9-FocusSkill", "11-OddNumber", "13-QuickDecisionSkill",
        "14-GridChallenge", "16-WordMemoryChallenge", "19-GoAscending", "20-OddOneOut",
        "21-Speedmoving", "22-Anagram", "23-FastestFingers"})
    EXPECT_TRUE(engine.HasScene(name)) << name;
}

TEST_F(LoadingSceneTest, FastestFingersSendsTheBackKeyToLevelSelect) {
  MakeGameManager();
  engine.LoadSceneNow("23-FastestFingers");
  Run(0.5);
  EXPECT_EQ(SceneName(), "23-FastestFingers");
  EXPECT_NE(Visible("GameTitle"), nullptr);
  Back();
  EXPECT_EQ(SceneName(), "LevelSelectScene");
}

}  // namespace
}  // namespace mg
