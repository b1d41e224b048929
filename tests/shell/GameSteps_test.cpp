/*
 * Checks how a level's result is recorded and how a level is ended. The first two tests call
 * RaiseLevelRecord and read the stored value back; the last opens a scene built with the shared
 * kit, calls EndLevel and looks at the play controller's flag and the popup on top of the stack.
 */
#include <gtest/gtest.h>

#include "platform/settings/PlayerPrefs.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/GameSteps.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

constexpr const char* kKey = "some_game_lv_max";

class GameStepsTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine.RegisterScene("Game", [](Scene& s) {
      GameCanvas canvas = MakeGameCanvas(s, "Game");
      AddGamePlayController(s, canvas);
      AddResultPopups(s);
    });
  }
  void OpenGame() {
    MakeGameManager();
    engine.LoadSceneNow("Game");
    engine.Tick(test::kFrame);
  }
  std::string TopPopup() {
    GameMessageManager* m = GameMessageManager::Instance.get();
    // An empty result stands for no manager, an empty stack or a popup whose object is gone.
    if (!m || m->popupStack.empty() || !m->popupStack.back().get()) return "";
    return m->popupStack.back().life->gameObject().name;
  }
};

// v + 1 >= level writes v + 1; a record further behind stays as it is.
TEST_F(GameStepsTest, RecordRisesOnlyWhenAtMostOneBelowTheLevel) {
  struct Case {
    int record, level, after;
    bool written;
  };
  // Record 5 at level 2 becomes 6, since the record grows by one and is not set to the level.
  // Record 1 at level 3 stays, as 1 + 1 is below 3.
  const Case cases[] = {
      {0, 1, 1, true}, {2, 3, 3, true}, {5, 2, 6, true}, {1, 3, 1, false}, {0, 20, 0, false},
  };
  GameManager& gm = MakeGameManager();
  for (const Case& c : cases) {
    SCOPED_TRACE("record " + std::to_string(c.record) + ", level " + std::to_string(c.level));
    PlayerPrefs::SetInt(kKey, c.record);
    gm.Level = c.level;
    EXPECT_EQ(RaiseLevelRecord(kKey), c.written);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), c.after);
  }
}

TEST_F(GameStepsTest, NoRecordWithoutAGameManager) {
  EXPECT_FALSE(RaiseLevelRecord(kKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST_F(GameStepsTest, EndLevelStopsThePlayAndOpensTheResultPopup) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    OpenGame();
    // Makes sure that the second pass does not start with the flag left over from the first.
    ASSERT_FALSE(GamePlayController::instance->isGameEnded);
    EndLevel(won);
    Run(1);
    EXPECT_TRUE(GamePlayController::instance->isGameEnded);
    EXPECT_EQ(TopPopup(), won ? "PopupComplete" : "PopupFail");
  }
}

}  // namespace
}  // namespace mg
