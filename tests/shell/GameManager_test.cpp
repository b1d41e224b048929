/*
 * Checks the state that outlives scene changes and the table that describes the games. The manager
 * tests load scenes or call the manager directly and then compare its fields. The catalogue tests
 * need no fixture: they read the table through its lookup functions, and the last one registers
 * the scenes in an engine of its own and opens the scene of each row that names one.
 */
#include "shell/GameManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "games/GameCatalogue.h"
#include "screens/ScreenScenes.h"
#include "shell/GameConsts.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

using GS = GameManager::GameState;

class GameManagerTest : public test::ShellTest {};

TEST_F(GameManagerTest, SecondCopyInALaterSceneRemovesItselfAndStateCarriesOver) {
  // Each load of this scene builds another GameManager, so loading it a second time brings in the
  // duplicate.
  engine.RegisterScene("WithManager",
                       [](Scene& s) { s.CreateObject("GameManager").AddComponent<GameManager>(); });
  engine.RegisterScene("Other", [](Scene&) {});
  engine.LoadSceneNow("WithManager");
  GameManager* first = GameManager::Instance.get();
  ASSERT_NE(first, nullptr);
  first->Level = 7;
  first->gamestate = GS::ODD_NUMBER;
  first->LastSceneName = "11-OddNumber";

  // The scene in between has no manager of its own, so the first one must survive the change of
  // scene by itself.
  engine.LoadSceneNow("Other");
  engine.LoadSceneNow("WithManager");
  // A frame passes before the count, which gives a duplicate that was only marked for removal
  // during the load time to go.
  engine.Tick(test::kFrame);

  EXPECT_EQ(GameManager::Instance.get(), first);
  int managers = 0;
  engine.ForEachObject([&](GameObject& o) {
    if (o.GetComponent<GameManager>()) ++managers;
  });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(first->Level, 7);
  EXPECT_EQ(first->gamestate, GS::ODD_NUMBER);
  EXPECT_EQ(first->LastSceneName, "11-OddNumber");
}

TEST_F(GameManagerTest, ResetStatusClearsOnlyTheCounters) {
  GameManager& gm = MakeGameManager();
  // All ten fields get distinct values first, so both halves of the result show: four counters
  // drop to 0 and six fields stay. TimeNumber is among those kept, although TimeRemain is cleared.
  gm.Point = 3;
  gm.TimeNumber = 2.5f;
  gm.TimeRemain = 9;
  gm.TargetNumber = 4;
  gm.TargetRemain = 5;
  gm.Level = 6;
  gm.Score = 70;
  gm.LevelUnlock = 8;
  gm.LastSceneName = "3-MemoryPower";
  gm.gamestate = GS::MEMORY_POWER;
  gm.ResetStatus();
  EXPECT_EQ(gm.Point, 0);
  EXPECT_EQ(gm.TimeRemain, 0);
  EXPECT_EQ(gm.TargetNumber, 0);
  EXPECT_EQ(gm.TargetRemain, 0);
  EXPECT_EQ(gm.TimeNumber, 2.5f);
  EXPECT_EQ(gm.Level, 6);
  EXPECT_EQ(gm.Score, 70);
  EXPECT_EQ(gm.LevelUnlock, 8);
  EXPECT_EQ(gm.LastSceneName, "3-MemoryPower");
  EXPECT_EQ(gm.gamestate, GS::MEMORY_POWER);
}

TEST_F(GameManagerTest, DumpNamesTheChosenGame) {
  GameManager& gm = MakeGameManager();
  gm.gamestate = GS::ODD_NUMBER;
  gm.Level = 3;
  nlohmann::json out;
  gm.Dump(out);
  EXPECT_EQ(out["gamestate"], "ODD_NUMBER");
  EXPECT_EQ(out["Level"], 3);
  // A LastSceneName that was not set is dumped as null, not as an empty string.
  EXPECT_TRUE(out["LastSceneName"].is_null());
}

// The rows that the screens rely on, including the three games that open
// another game's scene and the values no screen reaches.
TEST(GameCatalogue, RowsMatchTheGames) {
  // What FindGame must return for one state. A null pointer means that the game has no such
  // string, and -1 means no home slot or no tutorial. The rows without a scene still report 20
  // levels.
  struct Row {
    GS state;
    const char* button;
    int slot;
    const char* scene;
    int levels;
    int tutorial;
    const char* record;
    const char* trophy;
  };
  // Scene names may repeat: FOCUS_SKILL, MEMORY_MATCH and ROTATION_MEMORY all open 9-FocusSkill
  // but keep their own slot, record key and trophy key. The keys are compared letter by letter,
  // spelling included.
  const Row rows[] = {
      {GS::NONE, nullptr, -1, nullptr, 20, -1, nullptr, nullptr},
      {GS::QUICK_SEARCH_SKILL, "Button_Game_1", 0, "1-QuickSearchSkill", 15, 0, "number_pop_lv_max",
       "trophies_number_pop"},
      {GS::MATH_SKILL, "Button_Game_6", 5, "5-Concentration", 20, -1, "true_math_lv_max",
       "trophies_true_math"},
      {GS::COLOR_VS_BRAIN, nullptr, -1, nullptr, 20, -1, nullptr, nullptr},
      {GS::MULTITASKING, "Button_Game_7", 6, "8-Multitasking", 20, 5, "multitasking_lv_max",
       "trophies_multitasking"},
      {GS::FOCUS_SKILL, "Button_Game_9", 7, "9-FocusSkill", 20, 6, "number_tap_lv_max",
       "trophies_number_tap"},
      {GS::ODD_NUMBER, "Button_Game_10", 8, "11-OddNumber", 20, 7, "odd_number_lv_max",
       "trophies_odd_number"},
      {GS::MEMORY_MATCH, "Button_Game_11", 9, "9-FocusSkill", 15, -1, "memory_match_lv_max",
       "trophies_memory_match"},
      {GS::ROTATION_MEMORY, "Button_Game_15", 13, "9-FocusSkill", 20, -1, "rotation_memory_lv_max",
       "trophies_roration_memory"},
      {GS::GO_ASCENDING, "Button_Game_16", 14, "19-GoAscending", 20, 11, "go_ascending_lv_max",
       "trophies_go_asceding"},
      {GS::SPEED_MOVING, "Button_Game_18", 16, "21-Speedmoving", 15, 13, "speed_moving_lv_max",
       "trophies_speed_moving"},
      {GS::FASTEST_FINGERS, "Button_Game_20", 18, "23-FastestFingers", 15, -1,
       "faster_fingers_lv_max", "trophies_fastest_fingers"},
      {GS::SPEED_WHEEL, nullptr, -1, nullptr, 20, -1, nullptr, nullptr},
  };
  // Compares by content, with null equal only to null. If just one side is null the first half
  // fails; if both are, !a ends the check before a std::string is built from a null pointer.
  auto same = [](const char* a, const char* b) {
    return (a == nullptr) == (b == nullptr) && (!a || std::string(a) == b);
  };
  for (const Row& r : rows) {
    const GameInfo& g = FindGame(r.state);
    SCOPED_TRACE(std::string(GameStateName(r.state)));
    // FindGame answers an unknown state with the NONE row, so comparing the state tells a real row
    // from that fallback.
    EXPECT_EQ(g.state, r.state);
    EXPECT_TRUE(same(g.homeButton, r.button));
    EXPECT_EQ(g.slot, r.slot);
    EXPECT_TRUE(same(g.scene, r.scene));
    EXPECT_EQ(g.levels, r.levels);
    EXPECT_EQ(g.tutorial, r.tutorial);
    EXPECT_TRUE(same(g.recordKey, r.record));
    EXPECT_TRUE(same(g.trophyKey, r.trophy));
  }
}

TEST(GameCatalogue, NineteenHomeSlotsWithoutButtonEightAndFifteenTutorials) {
  std::set<std::string> buttons;
  std::set<int> tutorials;
  const auto& slots = HomeSlots();
  for (size_t k = 0; k < slots.size(); ++k) {
    // The slot is dereferenced next, so a null one has to end the test here.
    ASSERT_NE(slots[k], nullptr) << k;
    EXPECT_EQ(slots[k]->slot, int(k));
    buttons.insert(slots[k]->homeButton);
    if (slots[k]->tutorial >= 0) tutorials.insert(slots[k]->tutorial);
  }
  // The set drops repeats, so nineteen means nineteen different names. The gap shows in the rows
  // above: slot 6 has Button_Game_7 and slot 7 has Button_Game_9.
  EXPECT_EQ(buttons.size(), 19u);
  EXPECT_EQ(buttons.count("Button_Game_8"), 0u);
  // Fifteen different values, none below 0 and the highest 14, can only be 0 to 14 without a gap.
  EXPECT_EQ(tutorials.size(), 15u);
  EXPECT_EQ(*tutorials.rbegin(), 14);
  EXPECT_EQ(FindGame(static_cast<GS>(99)).state, GS::NONE);
}

// Registration walks the table: every scene a row opens is built by exactly
// one row and loads under its name.
TEST(GameCatalogue, EverySceneARowOpensIsBuiltByOneRowAndRegistered) {
  std::map<std::string, int> builders;
  // Counts, for each scene, the rows that carry a build function. Games that share a scene must
  // leave the building to one of them: three rows open 9-FocusSkill, yet its count has to be 1.
  for (const GameInfo& g : AllGames())
    if (g.build) ++builders[g.scene];
  Engine engine;
  RegisterAllScenes(engine);
  for (const GameInfo& g : AllGames()) {
    if (!g.scene) continue;
    SCOPED_TRACE(g.title);
    // A scene that no row builds is absent from the map, so the lookup yields 0 and fails here.
    EXPECT_EQ(builders[g.scene], 1);
    ASSERT_NE(FindGameByScene(g.scene), nullptr);
    engine.LoadSceneNow(g.scene);
    ASSERT_NE(engine.activeScene(), nullptr);
    EXPECT_EQ(engine.activeScene()->name(), g.scene);
  }
}

}  // namespace
}  // namespace mg
