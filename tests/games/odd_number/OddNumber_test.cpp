#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/odd_number/OddNumberButton.h"
#include "games/odd_number/OddNumberController.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "screens/ScreenScenes.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

class OddNumberTest : public ::testing::Test {
 protected:
  OddNumberController& Play(int level) {
    h.Open(level);
    return *OddNumberController::instance;
  }
  // Copies the pointers out before a tap is made, so a loop over the result does not depend on the
  // flags while taps change the board.
  std::vector<OddNumberButton*> Targets(const OddNumberController& c) {
    std::vector<OddNumberButton*> out;
    for (auto& b : c.buttons())
      if (b->IsClick) out.push_back(b.get());
    return out;
  }
  OddNumberButton* AFiller(const OddNumberController& c) {
    for (auto& b : c.buttons())
      if (!b->IsClick) return b.get();
    return nullptr;
  }
  void Run(double seconds) { h.Run(seconds); }
  void Tap(const GameObject& o) { h.Tap(o); }
  GameObject* Visible(const std::string& name) { return h.Visible(name); }
  std::vector<std::string> OpenPopups() { return h.OpenPopups(); }
  std::string TextOf(const std::string& name) { return h.Get<Text>(name).text; }

  test::SceneHarness h{GameManager::GameState::ODD_NUMBER, 7, RegisterScreenScenes};
  // Must stay below h: members are built in the order they are declared, and this one refers into
  // h.
  Engine& engine = h.engine;
};

using Popups = std::vector<std::string>;

TEST_F(OddNumberTest, LevelSetsBoardTargetsColumnsAndTime) {
  struct Case {
    int level;
    size_t buttons;
    int targets;
    int columns;
    Vec2 cell;
    float scale;
    float seconds;
    int levelAfter;
  };
  const Case cases[] = {
      {1, 20, 5, 5, {50, 50}, 0.5f, 13, 1},
      {5, 40, 9, 5, {50, 50}, 0.5f, 25, 5},
      {6, 45, 10, 6, {40, 40}, 0.5f, 28, 6},
      {10, 65, 14, 7, {35, 35}, 0.45f, 40, 10},
      {14, 85, 18, 8, {30, 30}, 0.4f, 52, 14},
      {18, 105, 22, 9, {29, 29}, 0.35f, 64, 18},
      {20, 115, 24, 9, {29, 29}, 0.35f, 70, 20},
      // Next Level from 20: the play controller caps the level as it is made,
      // so this game's set-up, which runs first, budgets level 20's time too.
      {21, 115, 24, 9, {29, 29}, 0.35f, 70, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    OddNumberController& game = Play(c.level);
    GamePlayController& play = *GamePlayController::instance;
    ASSERT_EQ(game.buttons().size(), c.buttons);
    EXPECT_EQ(game.Target, c.targets);
    EXPECT_EQ(int(Targets(game).size()), c.targets);
    EXPECT_EQ(game.gridlayoutGroup->constraintCount, c.columns);
    EXPECT_EQ(game.gridlayoutGroup->cellSize, c.cell);
    EXPECT_EQ(game.buttons()[0]->gameObject().localScale, (Vec3{c.scale, c.scale, 1}));
    EXPECT_TRUE(play.isTimeMode);
    EXPECT_EQ(play.GameTime, c.seconds);
    EXPECT_NEAR(GameManager::Instance->TimeRemain, c.seconds, 0.05);
    EXPECT_EQ(GameManager::Instance->Level, c.levelAfter);
    EXPECT_EQ(GameManager::Instance->Score, 0);
    EXPECT_EQ(TextOf("RemainingText"), "Remaining: " + std::to_string(c.targets));
  }
}

TEST_F(OddNumberTest, DigitsPairUpAndEveryButtonShowsItsNumber) {
  // Target digit first, filler second; the order counts, so 6 sought among 9s would fail the test.
  const std::pair<int, int> pairs[] = {{9, 6}, {1, 7}, {3, 8}};
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    OddNumberController& game = Play(3);
    seen.insert(game.NumberOder);
    bool known = false;
    for (auto [target, filler] : pairs)
      known |= game.NumberOder == target && game.NumberChange == filler;
    ASSERT_TRUE(known) << game.NumberOder << "/" << game.NumberChange;
    EXPECT_EQ(TextOf("ClickOnNumber"), "Click on number: " + std::to_string(game.NumberOder));
    for (size_t i = 0; i < game.buttons().size(); ++i) {
      OddNumberButton& b = *game.buttons()[i];
      EXPECT_EQ(b.gameObject().name, "Button_" + std::to_string(i));
      EXPECT_EQ(b._Number, b.IsClick ? game.NumberOder : game.NumberChange);
      EXPECT_EQ(b.NumberButton->text, std::to_string(b._Number));
    }
    EXPECT_EQ(int(Targets(game).size()), game.Target);
  }
  // The three targets 9, 1 and 3 differ, so a size of 3 means that the 40 seeds brought up each
  // pair at least once.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(OddNumberTest, TappingEveryTargetWinsRaisesTheRecordAndShowsTheScore) {
  PlayerPrefs::SetInt("odd_number_lv_max", 1);
  OddNumberController& game = Play(1);
  for (OddNumberButton* b : Targets(game)) {
    Tap(b->gameObject());
    // A tapped target takes the filler digit and is no longer a valid tap.
    EXPECT_EQ(b->NumberButton->text, std::to_string(game.NumberChange));
  }
  EXPECT_EQ(game.Target, 0);
  EXPECT_EQ(TextOf("RemainingText"), "Remaining: 0");
  EXPECT_EQ(GameManager::Instance->Score, 50);
  EXPECT_TRUE(GamePlayController::instance->isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt("odd_number_lv_max"), 2);
  EXPECT_EQ(OpenPopups(), (Popups{"PopupComplete"}));
  EXPECT_EQ(Visible("Score_Win")->GetComponent<Text>()->text, "50");
}

TEST_F(OddNumberTest, EveryWinRaisesTheRecordByOneWhateverLevelWasWon) {
  // Three wins of level 1 from a record of 1 leave levels 1 to 3 cleared.
  PlayerPrefs::SetInt("odd_number_lv_max", 1);
  for (int i = 0; i < 3; ++i) {
    OddNumberController& game = Play(1);
    for (OddNumberButton* b : Targets(game)) b->ButtonControl();
  }
  EXPECT_EQ(PlayerPrefs::GetInt("odd_number_lv_max"), 4);
}

TEST_F(OddNumberTest, AWrongTapLosesAtOnce) {
  struct Case {
    const char* name;
    bool retapTarget;
  };
  for (Case c : {Case{"filler", false}, Case{"target tapped twice", true}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("odd_number_lv_max", 1);
    OddNumberController& game = Play(1);
    OddNumberButton* wrong = AFiller(game);
    if (c.retapTarget) {
      // The first tap is right and uses the target up. Four more remain, so the level is still
      // running when the second tap loses it.
      wrong = Targets(game)[0];
      wrong->ButtonControl();
    }
    wrong->ButtonControl();
    EXPECT_TRUE(GamePlayController::instance->isGameEnded);
    EXPECT_EQ(OpenPopups(), (Popups{"PopupFail"}));
    EXPECT_EQ(wrong->NumberButton->text, std::to_string(game.NumberChange));
    EXPECT_EQ(PlayerPrefs::GetInt("odd_number_lv_max"), 1);
  }
}

TEST_F(OddNumberTest, TimeOutLosesOnceTheClockPassesZero) {
  Play(1);
  // Level 1 has 13 seconds: 12.8 leave it running, and 0.4 more make 13.2, past the end.
  Run(12.8);
  EXPECT_TRUE(OpenPopups().empty());
  Run(0.4);
  EXPECT_EQ(OpenPopups(), (Popups{"PopupFail"}));
  EXPECT_LE(GameManager::Instance->TimeRemain, 0);
  // The per-frame test asks again only while the level runs.
  Run(1);
  EXPECT_EQ(OpenPopups(), (Popups{"PopupFail"}));
}

TEST_F(OddNumberTest, AnOpenPopupBlocksTheBoardButALateWrongTapStillReplacesTheWin) {
  OddNumberController& game = Play(1);
  OddNumberButton* filler = AFiller(game);
  for (OddNumberButton* b : Targets(game)) b->ButtonControl();
  ASSERT_EQ(OpenPopups(), (Popups{"PopupComplete"}));
  Run(0.6);
  // A player's tap lands on the dim layer.
  Tap(filler->gameObject());
  EXPECT_EQ(OpenPopups(), (Popups{"PopupComplete"}));
  // The handler itself does not look at the end of the level.
  filler->ButtonControl();
  Run(0.3);
  EXPECT_EQ(OpenPopups(), (Popups{"PopupFail"}));
  EXPECT_NE(Visible("PopupFail"), nullptr);
  EXPECT_EQ(Visible("PopupComplete"), nullptr);
}

// The unlucky board: no target among the buttons before the last four. The
// level must still be winnable, so the count follows the targets placed.
TEST_F(OddNumberTest, ABoardWithFewerTargetsThanAskedCanStillBeWon) {
  // The search repeats the draws that build the board: one for the digit pair, then one for each
  // of the first 16 of 20 buttons, where a 1 makes a target. Ranges and order must match the
  // controller's, or the seed found gives another board. Seeds are tried from 1, so 0 can mean
  // that nothing was found.
  uint64_t seed = 0;
  for (uint64_t s = 1; s < 200000 && !seed; ++s) {
    Random::Seed(s);
    Random::Range(1, 4);  // the digit pair
    bool any = false;
    for (int i = 0; i < 16 && !any; ++i) any = Random::Range(1, 4) == 1;
    if (!any) seed = s;
  }
  ASSERT_NE(seed, 0u) << "no unlucky seed found";
  // The search has used up draws, so the generator is set back to the seed before the board is
  // built.
  Random::Seed(seed);
  OddNumberController& game = Play(1);
  // None of the first 16 is a target, so the last four become targets. Level 1 asks for 5, and a
  // count left at 5 could not reach 0 with four targets; from 4 it does, at 40 points.
  EXPECT_EQ(Targets(game).size(), 4u);
  EXPECT_EQ(game.Target, 4);
  EXPECT_EQ(TextOf("RemainingText"), "Remaining: 4");
  for (OddNumberButton* b : Targets(game)) b->ButtonControl();
  EXPECT_EQ(OpenPopups(), (Popups{"PopupComplete"}));
  EXPECT_EQ(GameManager::Instance->Score, 40);
}

TEST_F(OddNumberTest, TheBoardFitsTheScreenAtEveryLevelAndEveryButtonCanBeTapped) {
  // 9, 13 and 17 lie just below the table's levels 10, 14 and 18, which have more columns and
  // smaller cells than the rows before them.
  for (int level : {1, 9, 13, 17, 20}) {
    SCOPED_TRACE("level " + std::to_string(level));
    OddNumberController& game = Play(level);
    engine.Tick(test::kFrame);
    for (auto& b : game.buttons()) {
      Rect r = ui::CanvasRect(*b->gameObject().Find("Face"));
      EXPECT_GE(r.y, 360) << b->gameObject().name;         // below the instruction lines
      EXPECT_LE(r.y + r.h, 1160) << b->gameObject().name;  // above the banner
      EXPECT_GE(r.w, 50) << b->gameObject().name;
      // The button found at the centre must be this one, so neither a neighbour nor an overlay may
      // cover it.
      Button* hit = ui::ButtonAt(engine, r.Center());
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(&hit->gameObject(), &b->gameObject());
    }
  }
}

}  // namespace
}  // namespace mg
