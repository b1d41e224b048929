#include <gtest/gtest.h>

#include <climits>

#include "games/GameCatalogue.h"
#include "screens/HomeSceneController.h"
#include "screens/ScreenScenes.h"
#include "shell/GameConsts.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

using GS = GameManager::GameState;

class HomeSceneTest : public test::ShellTest {
 protected:
  // The base fixture is set up first; the scenes must then be registered before a test can load
  // one by name.
  void SetUp() override {
    ShellTest::SetUp();
    RegisterAllScenes(engine);
  }
  HomeSceneController& OpenHome() {
    engine.LoadSceneNow("HomeScene");
    engine.Tick(test::kFrame);
    return *engine.activeScene()->Find("HomeSceneController")->GetComponent<HomeSceneController>();
  }
  // Label and bar of a home button's slot, as the player sees them.
  std::string Label(const std::string& button) {
    // The button has to be visible: a hidden object is looked up as null, and the result is used
    // here without a check.
    return Visible(button)->Find("Trophies")->GetComponent<Text>()->text;
  }
  float Bar(const std::string& button) {
    return Visible(button)->Find("TrophyBar/Fill")->GetComponent<Image>()->fillAmount;
  }
  std::string Total() { return Visible("Trophies_Total")->GetComponent<Text>()->text; }
};

TEST_F(HomeSceneTest, FreshInstallShowsNoTrophies) {
  MakeGameManager();
  OpenHome();
  for (const GameInfo* g : HomeSlots()) {
    EXPECT_EQ(Label(g->homeButton), "0") << g->homeButton;
    EXPECT_EQ(Bar(g->homeButton), 0) << g->homeButton;
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(g->trophyKey, -1), 0) << g->trophyKey;
  }
  EXPECT_EQ(Total(), "Your Trophies: 0");
  EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::TROPHIES_TOTAL, -1), 0);
}

TEST_F(HomeSceneTest, RecordsBecomeTenTrophiesPerStepAndTheTotalCountsThemAll) {
  struct Case {
    const char* record;
    int value;
    const char* button;
    const char* label;
    float bar;
  };
  // The bar is trophies over ten times the game's step maximum. Number pop has a maximum of 15, so
  // a record of 16 gives 160 / 150, and the stored fill amount is expected to exceed 1.
  const Case cases[] = {
      {"odd_number_lv_max", 1, "Button_Game_10", "10", 10.f / 200},
      {"number_pop_lv_max", 16, "Button_Game_1", "160", 160.f / 150},
      {"memory_back_lv_max", 5, "Button_Game_12", "50", 50.f / 200},
      {"faster_fingers_lv_max", 2, "Button_Game_20", "20", 20.f / 150},
  };
  for (const Case& c : cases) PlayerPrefs::SetInt(c.record, c.value);
  MakeGameManager();
  HomeSceneController& home = OpenHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(Label(c.button), c.label);
    EXPECT_FLOAT_EQ(Bar(c.button), c.bar);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("trophies_odd_number"), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("trophies_number_pop"), 160);
  // The total is stored as the sum of the records and shown ten-fold.
  EXPECT_EQ(PlayerPrefs::GetInt("trophies_total"), 24);
  EXPECT_EQ(Total(), "Your Trophies: 240");
  // Index 8 is the odd number game. trophies() holds the tenfold count, while trophiesMax() holds
  // steps, so 10 and 20 here mean 10 out of 200.
  EXPECT_EQ(home.trophies()[8], 10);
  EXPECT_EQ(home.trophiesMax()[0], 15.f);
  EXPECT_EQ(home.trophiesMax()[8], 20.f);
}

TEST_F(HomeSceneTest, RecordsOfAnySizeGiveTrophiesWithoutOverflow) {
  // Set during a run, after the load-time clamp: the counts saturate instead of wrapping.
  PlayerPrefs::SetInt("odd_number_lv_max", INT_MAX);
  // The smallest record whose tenfold value no longer fits: 2147483650 is 3 above INT_MAX. Adding
  // it to the other record would overflow the stored sum too, so that saturates as well.
  PlayerPrefs::SetInt("number_pop_lv_max", 214748365);
  MakeGameManager();
  OpenHome();
  EXPECT_EQ(Label("Button_Game_10"), "2147483647");
  EXPECT_EQ(Label("Button_Game_1"), "2147483647");
  EXPECT_EQ(PlayerPrefs::GetInt("trophies_total"), INT_MAX);
  EXPECT_EQ(Total(), "Your Trophies: 2147483647");
}

TEST_F(HomeSceneTest, RecordsOutsideWhatAGameCanReachAreClampedOnLoad) {
  struct Case {
    const char* record;
    int stored;  // INT_MIN: absent
    int loaded;  // INT_MIN: still absent
    const char* button;
    const char* label;
  };
  // The highest record a game can reach is its level count plus one, so 20 levels allow 21. That
  // value must pass unchanged, and negative records become 0.
  const Case cases[] = {
      {"odd_number_lv_max", 300000000, 21, "Button_Game_10", "210"},  // 20 levels
      {"number_pop_lv_max", 17, 16, "Button_Game_1", "160"},          // 15 levels
      {"memory_back_lv_max", -5, 0, "Button_Game_12", "0"},
      {"true_color_lv_max", 21, 21, "Button_Game_2", "210"},
      {"anagram_lv_max", INT_MIN, INT_MIN, "Button_Game_19", "0"},
  };
  for (const Case& c : cases)
    if (c.stored != INT_MIN) PlayerPrefs::SetInt(c.record, c.stored);
  // Only the three records that were out of range count; the one already at its limit and the
  // absent one do not.
  EXPECT_EQ(ClampStoredRecords(), 3);
  MakeGameManager();
  OpenHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Clamping must not create a key for a game that has no record.
    EXPECT_EQ(PlayerPrefs::HasKey(c.record), c.loaded != INT_MIN);
    if (c.loaded != INT_MIN) {
      EXPECT_EQ(PlayerPrefs::GetInt(c.record), c.loaded);
    }
    EXPECT_EQ(Label(c.button), c.label);
  }
  // The sum uses the clamped records: 21 + 16 + 0 + 21 + 0 = 58, shown ten-fold.
  EXPECT_EQ(Total(), "Your Trophies: 580");
}

TEST_F(HomeSceneTest, StaleTrophyKeysAreRecomputedFromTheRecords) {
  // No record is stored for this game, so these leftover values have nothing behind them and must
  // not reach the screen.
  PlayerPrefs::SetInt("trophies_true_math", 90);
  PlayerPrefs::SetInt("trophies_total", 50);
  MakeGameManager();
  OpenHome();
  EXPECT_EQ(Label("Button_Game_6"), "0");
  EXPECT_EQ(Total(), "Your Trophies: 0");
}

TEST_F(HomeSceneTest, OpeningClearsTheChosenGameAndEachButtonChoosesItsOwn) {
  for (const GameInfo* g : HomeSlots()) {
    SCOPED_TRACE(g->homeButton);
    GameManager& gm = MakeGameManager();
    // Starts from a chosen game, so that NONE afterwards can only come from opening the home
    // scene.
    gm.gamestate = GS::SPEED_WHEEL;
    OpenHome();
    EXPECT_EQ(gm.gamestate, GS::NONE);
    Tap(g->homeButton);
    EXPECT_EQ(SceneName(), "LevelSelectScene");
    EXPECT_EQ(gm.gamestate, g->state);
  }
}

// The cards are bound from the table; the named handlers must choose what the card of the
// same name chooses.
TEST_F(HomeSceneTest, EachNamedHandlerChoosesTheGameOfItsCard) {
  using H = HomeSceneController;
  const std::pair<const char*, void (H::*)()> handlers[] = {
      {"Button_Game_1", &H::Button_Game_1},   {"Button_Game_2", &H::Button_Game_2},
      {"Button_Game_3", &H::Button_Game_3},   {"Button_Game_4", &H::Button_Game_4},
      {"Button_Game_5", &H::Button_Game_5},   {"Button_Game_6", &H::Button_Game_6},
      {"Button_Game_7", &H::Button_Game_7},   {"Button_Game_9", &H::Button_Game_9},
      {"Button_Game_10", &H::Button_Game_10}, {"Button_Game_11", &H::Button_Game_11},
      {"Button_Game_12", &H::Button_Game_12}, {"Button_Game_13", &H::Button_Game_13},
      {"Button_Game_14", &H::Button_Game_14}, {"Button_Game_15", &H::Button_Game_15},
      {"Button_Game_16", &H::Button_Game_16}, {"Button_Game_17", &H::Button_Game_17},
      {"Button_Game_18", &H::Button_Game_18}, {"Button_Game_19", &H::Button_Game_19},
      {"Button_Game_20", &H::Button_Game_20},
  };
  for (const auto& [name, handler] : handlers) {
    SCOPED_TRACE(name);
    const GameInfo* row = nullptr;
    for (const GameInfo* g : HomeSlots())
      if (std::string(g->homeButton) == name) row = g;
    ASSERT_NE(row, nullptr);
    GameManager& gm = MakeGameManager();
    H& home = OpenHome();
    (home.*handler)();
    EXPECT_EQ(gm.gamestate, row->state);
  }
}

TEST_F(HomeSceneTest, BackKeyTogglesTheQuitConfirmationAndNoHidesIt) {
  MakeGameManager();
  OpenHome();
  EXPECT_EQ(Visible("PopUpAreYourSureQuit"), nullptr);
  Back();
  EXPECT_NE(Visible("PopUpAreYourSureQuit"), nullptr);
  // The dim layer keeps the game buttons from being pressed.
  Tap("Button_Game_10");
  EXPECT_EQ(SceneName(), "HomeScene");
  Back();
  EXPECT_EQ(Visible("PopUpAreYourSureQuit"), nullptr);
  // Opens the popup a third time so that "No" has something to close.
  Back();
  Tap("No");
  EXPECT_EQ(Visible("PopUpAreYourSureQuit"), nullptr);
  EXPECT_FALSE(engine.quitRequested);
}

TEST_F(HomeSceneTest, YesEndsTheRunWithExitCodeZero) {
  MakeGameManager();
  OpenHome();
  Back();
  Tap("Yes");
  EXPECT_TRUE(engine.quitRequested);
  EXPECT_EQ(engine.quitCode, 0);
}

TEST_F(HomeSceneTest, TheNineteenButtonsFitOnTheScreenWithoutOverlapping) {
  MakeGameManager();
  OpenHome();
  std::vector<Rect> rects;
  for (const GameInfo* g : HomeSlots()) {
    GameObject* b = Visible(g->homeButton);
    ASSERT_NE(b, nullptr);
    Rect r = ui::CanvasRect(*b);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, kCanvasWidth);
    EXPECT_LE(r.y + r.h, 1160);  // the ad banner starts at 1167
    // Compares with the buttons already accepted, which covers each pair once. The comparisons are
    // strict, so buttons that merely touch along an edge pass.
    for (const Rect& o : rects)
      EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
          << g->homeButton;
    rects.push_back(r);
    // A press at the centre must reach this very button, which also catches another button lying
    // on top of it.
    EXPECT_EQ(ui::ButtonAt(engine, r.Center()), b->GetComponent<Button>()) << g->homeButton;
  }
}

}  // namespace
}  // namespace mg
