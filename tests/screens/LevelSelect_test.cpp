#include <gtest/gtest.h>

#include "games/GameCatalogue.h"
#include "screens/LevelButton.h"
#include "screens/LevelSelectController.h"
#include "screens/LockedLevelNote.h"
#include "screens/ScreenScenes.h"
#include "shell/ShellTestKit.h"
#include "support/RunProcess.h"

namespace mg {
namespace {

using GS = GameManager::GameState;
using State = LevelButton::ButtonState;

class LevelSelectTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterAllScenes(engine);
  }
  // The game is set before the scene loads, because the level count, the record key and the
  // tutorial text shown all depend on it.
  LevelSelectController& Open(GS game) {
    MakeGameManager().gamestate = game;
    engine.LoadSceneNow("LevelSelectScene");
    engine.Tick(test::kFrame);
    return *engine.activeScene()
                ->Find("LevelSelectController")
                ->GetComponent<LevelSelectController>();
  }
  // The tests rely on the buttons coming in level order: index 0 is Level_1 and index 19 is
  // Level_20, so a position in Looks is the level minus one.
  std::vector<LevelButton*> Buttons() {
    return engine.activeScene()->Find("LevelButtonParent")->GetComponentsInChildren<LevelButton>();
  }
  // "C" cleared, "O" current, "L" locked, per level, from what is shown.
  std::string Looks() {
    std::string out;
    for (LevelButton* b : Buttons()) {
      bool cup = b->Cup->activeSelf(), clear = b->Clear->activeSelf();
      bool lock = b->Lock->activeSelf(), cupLock = b->CupLock->activeSelf();
      // The state and all four pictures must agree. A mixed button, such as a LOCK state with its
      // cup showing, gives '?', which no expected string contains, so the comparison fails.
      if (b->buttonstate == State::UNOCK && cup && clear && !lock && !cupLock)
        out += 'C';
      else if (b->buttonstate == State::LOADING && cup && !clear && !lock && !cupLock)
        out += 'O';
      else if (b->buttonstate == State::LOCK && !cup && !clear && lock && cupLock)
        out += 'L';
      else
        out += '?';
    }
    return out;
  }
  std::string TextOf(const std::string& name) {
    return engine.activeScene()->Find(name)->GetComponent<Text>()->text;
  }
};

TEST_F(LevelSelectTest, FirstVisitCreatesTheRecordAndOffersLevelOne) {
  // A store on disk: the first visit must be there even if the run ends now.
  test::TempDir dir;
  SettingsStore store(dir.File("settings.json"));
  // PlayerPrefs holds a pointer to this local store, so it has to be uninstalled before the test
  // returns and the store is destroyed.
  PlayerPrefs::Install(&store);
  LevelSelectController& ls = Open(GS::ODD_NUMBER);
  // A second store reads the file afresh, so this passes only if the record has already been
  // written to disk, not just kept in memory.
  EXPECT_EQ(SettingsStore(dir.File("settings.json")).GetInt("odd_number_lv_max"), 1);
  EXPECT_EQ(Looks(), "O" + std::string(19, 'L'));
  EXPECT_EQ(GameManager::Instance->LevelUnlock, 1);
  EXPECT_EQ(ls.maxLevel(), 20);
  EXPECT_EQ(TextOf("Tutorial_Main"), TutorialHeadings()[7]);
  EXPECT_EQ(TextOf("Tutorial_Description"), TutorialDescriptions()[7]);
  std::vector<LevelButton*> b = Buttons();
  EXPECT_EQ(b[0]->gameObject().name, "Level_1");
  EXPECT_EQ(b[19]->gameObject().name, "Level_20");
  EXPECT_EQ(b[19]->Level_text->text, "Level 20");
  EXPECT_EQ(b[19]->level, 20);
  engine.Tick(test::kFrame);
  for (LevelButton* lb : b) {
    Rect r = ui::CanvasRect(lb->gameObject());
    // y grows downwards, so y + h is a button's lower edge and y its upper one.
    EXPECT_LE(r.y + r.h, 1160) << lb->gameObject().name;  // above the ad banner
    EXPECT_GE(r.y, 330) << lb->gameObject().name;         // below the tutorial
  }
  PlayerPrefs::Install(nullptr);
}

TEST_F(LevelSelectTest, HowToPlayCaptionStandsClearOfItsStar) {
  Open(GS::ODD_NUMBER);
  Rect star = ui::CanvasRect(*engine.activeScene()->Find("Canvas/TutorialPanel/HowToPlay"));
  Rect caption =
      ui::CanvasRect(*engine.activeScene()->Find("Canvas/TutorialPanel/HowToPlayCaption"));
  // The caption is left-aligned, so its box starts where its first letter does.
  EXPECT_GE(caption.x, star.x + star.w + 8);
}

TEST_F(LevelSelectTest, RecordDecidesClearedCurrentAndLocked) {
  struct Case {
    GS game;
    const char* key;
    int record;
    std::string looks;
    int unlock;
  };
  // The record is the level now on offer, and those below it are cleared: 5 of 20 gives four C,
  // one O and 15 L. A record of 16 in a game of 15 levels means all are won, so no O is left,
  // while LevelUnlock still reports 16.
  const Case cases[] = {
      {GS::ODD_NUMBER, "odd_number_lv_max", 5, "CCCCO" + std::string(15, 'L'), 5},
      {GS::QUICK_SEARCH_SKILL, "number_pop_lv_max", 16, std::string(15, 'C'), 16},
      {GS::ANAGRAM, "anagram_lv_max", 15, std::string(14, 'C') + "O", 15},
      {GS::GRID_CHALLENGE, "memory_grid_lv_max", 4, "CCCO" + std::string(16, 'L'), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerPrefs::SetInt(c.key, c.record);
    Open(c.game);
    EXPECT_EQ(Looks(), c.looks);
    EXPECT_EQ(GameManager::Instance->LevelUnlock, c.unlock);
    // Opening the screen creates a missing record but must leave an existing one as it was.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.record);
  }
}

TEST_F(LevelSelectTest, GamesPlayedInAnotherGamesSceneReadTheirRecordWithoutCreatingIt) {
  struct Case {
    GS game;
    const char* key;
    int levels;
  };
  for (Case c : {Case{GS::MATH_SKILL, "true_math_lv_max", 20},
                 Case{GS::MEMORY_MATCH, "memory_match_lv_max", 15},
                 Case{GS::ROTATION_MEMORY, "rotation_memory_lv_max", 20},
                 Case{GS::FASTEST_FINGERS, "faster_fingers_lv_max", 15}}) {
    SCOPED_TRACE(c.key);
    LevelSelectController& ls = Open(c.game);
    // Unlike ODD_NUMBER, opening the screen for these games stores nothing; level one is still
    // offered as current.
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
    EXPECT_EQ(ls.maxLevel(), c.levels);
    // For 15 levels this is one O followed by 14 L.
    EXPECT_EQ(Looks(), "O" + std::string(size_t(c.levels - 1), 'L'));
    EXPECT_EQ(TextOf("Tutorial_Main"), "Choose a Level");
  }
}

TEST_F(LevelSelectTest, TapsOpenClearedAndCurrentLevelsOnly) {
  // With a record of 3, level 4 is the first locked one and level 2 is cleared. The locked tap
  // comes first because the tap on level 2 leaves the screen.
  PlayerPrefs::SetInt("concentration_lv_max", 3);
  Open(GS::CONCENTRATION);
  Tap("Level_4");
  EXPECT_EQ(SceneName(), "LevelSelectScene");
  Tap("Level_2");
  EXPECT_EQ(SceneName(), "5-Concentration");
  EXPECT_EQ(GameManager::Instance->Level, 2);
}

// A locked level opens nothing but says, for two seconds, which level to win;
// a second locked tap names its own level and shows for two seconds more.
TEST_F(LevelSelectTest, ALockedLevelSaysWhichLevelToWinFirst) {
  PlayerPrefs::SetInt("concentration_lv_max", 3);
  Open(GS::CONCENTRATION);
  EXPECT_EQ(engine.activeScene()->Find(LockedLevelNote::kName), nullptr)
      << "made before it is needed";
  auto note = [&]() -> const Text* {
    const GameObject* o = engine.activeScene()->Find(LockedLevelNote::kTextName);
    return o && o->activeInHierarchy() ? o->GetComponent<Text>() : nullptr;
  };
  GameObject& level7 = *engine.activeScene()->Find("Level_7");
  Tap("Level_7");
  EXPECT_EQ(SceneName(), "LevelSelectScene");
  EXPECT_EQ(GameManager::Instance->Level, 0);
  ASSERT_NE(note(), nullptr);
  EXPECT_EQ(note()->text, "Win level 6 first");
  // The button rocks in its grid cell, then comes to rest.
  Run(0.1);
  EXPECT_NE(level7.localRotation, 0.f);
  Run(1.2);
  EXPECT_EQ(level7.localRotation, 0.f);
  Tap("Level_4");
  ASSERT_NE(note(), nullptr);
  EXPECT_EQ(note()->text, "Win level 3 first");
  Run(1.9);
  EXPECT_NE(note(), nullptr) << "two seconds from the latest tap";
  Run(0.2);
  EXPECT_EQ(note(), nullptr);
  // Playable levels still open at once.
  Tap("Level_3");
  EXPECT_EQ(SceneName(), "5-Concentration");
}

TEST_F(LevelSelectTest, MathSkillOpensTheConcentrationScene) {
  Open(GS::MATH_SKILL);
  Tap("Level_1");
  EXPECT_EQ(SceneName(), "5-Concentration");
  EXPECT_EQ(GameManager::Instance->Level, 1);
}

TEST_F(LevelSelectTest, AGameWithoutASceneOnlySetsTheLevel) {
  LevelSelectController& ls = Open(GS::COLOR_VS_BRAIN);
  EXPECT_EQ(ls.maxLevel(), 20);
  EXPECT_EQ(Looks(), "O" + std::string(19, 'L'));
  Tap("Level_1");
  EXPECT_EQ(SceneName(), "LevelSelectScene");
  // The tap is still taken: the level is stored even though no scene opens.
  EXPECT_EQ(GameManager::Instance->Level, 1);
}

TEST_F(LevelSelectTest, WithoutGameManagerFifteenLevelsAndLevelOneCurrent) {
  // Open isn't used here, since it would make a GameManager.
  engine.LoadSceneNow("LevelSelectScene");
  engine.Tick(test::kFrame);
  EXPECT_EQ(Looks(), "O" + std::string(14, 'L'));
}

TEST_F(LevelSelectTest, BackKeyReturnsHome) {
  Open(GS::ODD_NUMBER);
  Back();
  EXPECT_EQ(SceneName(), "HomeScene");
}

TEST_F(LevelSelectTest, EveryTutorialEntryHasAHeadingAndADescription) {
  // These are ASSERTs because the loop below indexes both lists up to 14; a shorter list would be
  // read past its end.
  ASSERT_EQ(TutorialHeadings().size(), 15u);
  ASSERT_EQ(TutorialDescriptions().size(), 15u);
  for (size_t k = 0; k < 15; ++k) {
    EXPECT_FALSE(TutorialHeadings()[k].empty()) << k;
    EXPECT_GT(TutorialDescriptions()[k].size(), 40u) << k;
  }
}

}  // namespace
}  // namespace mg
