/*
 * Checks the grid memory game by running its scene in a harness, with no real window or player.
 * Opening a level fixes the order held in OrderID, the cells then light in that order, and only
 * when TotalTimeAnim has passed does the controller accept taps. Each right tap lowers _Target by
 * one until zero wins the game, and a tap out of order loses it. Tests that play must therefore
 * run the clock past the sequence first, and they read the outcome from the popup stack and the
 * stored record.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/grid_challenge/GridChallengeScene.h"
#include "games/grid_challenge/GridChallengerController.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::MEMORY_GRID_LV_MAX;
constexpr const char* kLit = "grid_cell_lit";
constexpr const char* kPlain = "grid_cell";

class GridChallengeTest : public ::testing::Test {
 protected:
  GridChallengerController& c() {
    return h.Get<GridChallengerController>("GridChallengerController");
  }
  GameObject& Cell(int i) { return *c().ListGrid.at(size_t(i)).get(); }
  std::string Face(int i) { return Cell(i).GetComponent<Image>()->sprite; }
  // Calls the cell's handler directly instead of sending a pointer event, so when a tap has no
  // effect it is the game logic that ignored it, not something covering the cell.
  void Tap(int i) { Cell(i).GetComponent<GridButton>()->GridButton_Challenge(); }
  // Runs the whole lighting sequence; afterwards taps are accepted.
  void Watch() { h.Run(c().TotalTimeAnim + 0.02); }
  std::string Line() { return h.Get<Text>("Canvas/InstructionPanel/Instruction").text; }
  // A cell that is not in the sequence.
  int Outsider() {
    std::set<int> in(c().OrderID.begin(), c().OrderID.end());
    // The loop needs no upper bound because the levels here light at most 7 cells out of at least
    // 9. With the order 0, 2, 5 the result is 1.
    for (int i = 0;; ++i)
      if (!in.count(i)) return i;
  }

  test::SceneHarness h{GameManager::GameState::GRID_CHALLENGE};
};

TEST_F(GridChallengeTest, LevelSetsSequenceCellsAndGrid) {
  struct Case {
    int level, played, target, cells, columns;
    float cell;
  };
  // The rows take both ends of each band of levels with the same cell count. Inside a band the
  // sequence grows by one per level, and it can shrink when the grid grows: level 3 asks for 5 of
  // 9 cells, level 4 for 3 of 12.
  const Case cases[] = {
      {1, 1, 3, 9, 3, 100},    {3, 3, 5, 9, 3, 100},    {4, 4, 3, 12, 3, 100},
      {6, 6, 5, 12, 3, 100},   {7, 7, 4, 15, 3, 100},   {9, 9, 6, 15, 3, 100},
      {10, 10, 5, 18, 4, 80},  {12, 12, 7, 18, 4, 80},  {13, 13, 5, 21, 4, 80},
      {15, 15, 7, 21, 4, 80},  {16, 16, 5, 24, 4, 80},  {18, 18, 7, 24, 4, 80},
      {19, 19, 6, 27, 4, 80},  {20, 20, 7, 27, 4, 80},
      // Next Level from level 20 plays level 20 again.
      {21, 20, 7, 27, 4, 80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    EXPECT_EQ(h.gm().Level, k.played);
    EXPECT_EQ(c()._Target, k.target);
    ASSERT_EQ(c().ListGrid.size(), size_t(k.cells));
    for (int i = 0; i < k.cells; ++i) EXPECT_EQ(Cell(i).name, std::to_string(i));
    GridLayoutGroup& grid = h.Get<GridLayoutGroup>("Canvas/Board/Holder");
    EXPECT_EQ(grid.constraintCount, k.columns);
    EXPECT_EQ(grid.cellSize, (Vec2{k.cell, k.cell}));
    // Half a second of lead-in plus half a second per cell, so 2 s for 3 cells and 4 s for 7.
    EXPECT_FLOAT_EQ(c().TotalTimeAnim, 0.5f * float(k.target) + 0.5f);
    EXPECT_FALSE(h.play().isTimeMode);
    EXPECT_FALSE(h.Object("Canvas/BarChallenger").activeSelf());
  }
}

TEST_F(GridChallengeTest, CellsLightOneAfterAnotherForHalfASecondEach) {
  h.Open(20);
  EXPECT_EQ(Line(), "Watch the order: 7 cells");
  std::vector<int> lit;
  // Sample the middle of each half-second step.
  h.Run(0.5 + 0.25);
  // The first cell lights at 0.5 s, so the samples fall at 0.75, 1.25 and so on up to 3.75 s, a
  // quarter second away from every change.
  for (int step = 0; step < 7; ++step) {
    std::vector<int> now;
    for (int i = 0; i < 27; ++i)
      if (Face(i) == kLit) now.push_back(i);
    ASSERT_EQ(now.size(), 1u) << "step " << step;
    lit.push_back(now[0]);
    h.Run(0.5);
  }
  EXPECT_EQ(lit, c().OrderID);
  EXPECT_EQ(std::set<int>(lit.begin(), lit.end()).size(), 7u);
  // The clock now stands at 4.25 s, past the 4 s sequence, so the last cell must have gone plain
  // too.
  for (int i = 0; i < 27; ++i) EXPECT_EQ(Face(i), kPlain);
}

TEST_F(GridChallengeTest, TapsCountOnlyOnceTheSequenceIsOver) {
  struct Case {
    int level;
    double opens;
  };
  for (const Case& k : {Case{1, 2.0}, Case{20, 4.0}}) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    const int target = c()._Target;
    h.Run(k.opens - 0.1);
    // Calling front() on an empty vector is undefined, so the test has to stop here if no order
    // exists.
    ASSERT_FALSE(c().OrderID.empty());
    // Neither a right nor a wrong tap counts yet.
    Tap(c().OrderID.front());
    Tap(Outsider());
    EXPECT_EQ(c()._Target, target);
    EXPECT_EQ(h.TopPopup(), "");
    EXPECT_FALSE(c().IsStartClick);
    // Moves from 0.1 s before the opening moment to 0.02 s after it.
    h.Run(0.12);
    EXPECT_TRUE(c().IsStartClick);
    EXPECT_EQ(Line(), "Now repeat it: " + std::to_string(target) + " cells to go");
    Tap(c().OrderID.front());
    EXPECT_EQ(c()._Target, target - 1);
  }
}

TEST_F(GridChallengeTest, RepeatingTheSequenceWinsWithEveryCellLit) {
  // The stored record equals the level played, so the win is expected to raise it to 5.
  PlayerPrefs::SetInt(kKey, 4);
  h.Open(4);
  Watch();
  const std::vector<int> order = c().OrderID;
  ASSERT_EQ(order.size(), 3u);
  for (size_t n = 0; n < order.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(h.TopPopup(), "");
    Tap(order[n]);
    EXPECT_EQ(Face(order[n]), kLit);
    // The tick flashes on the cell for 0.3 s.
    GameObject* tick = Cell(order[n]).Find("Tick(Clone)");
    // This has to be fatal, because the next line dereferences the pointer.
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->localPosition, Vec3::Zero());
    h.Run(0.35);
    EXPECT_EQ(Cell(order[n]).Find("Tick(Clone)"), nullptr);
  }
  for (int i : order) EXPECT_EQ(Face(i), kLit);
  EXPECT_EQ(c()._Target, 0);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 5);
  EXPECT_EQ(Line(), "Well remembered!");
  // A tap after the win finds no next cell and changes nothing.
  Tap(Outsider());
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 5);
}

TEST_F(GridChallengeTest, AnyCellButTheNextOneLoses) {
  // After the first right tap the second cell is due. The wrong taps are a cell outside the order,
  // the third cell too early, and the first cell a second time.
  enum Wrong { kOutside, kLater, kAgain };
  for (Wrong w : {kOutside, kLater, kAgain}) {
    SCOPED_TRACE(int(w));
    PlayerPrefs::SetInt(kKey, 2);
    // A score left by an earlier game does not reach this game's popup.
    h.gm().Score = 450;
    h.Open(2);
    Watch();
    const std::vector<int> order = c().OrderID;
    Tap(order[0]);
    ASSERT_EQ(h.TopPopup(), "");
    Tap(w == kOutside ? Outsider() : w == kLater ? order[2] : order[0]);
    EXPECT_EQ(h.TopPopup(), "PopupFail");
    EXPECT_EQ(h.PopupScore("PopupFail"), "0");
    EXPECT_TRUE(h.play().isGameEnded);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
  }
}

TEST_F(GridChallengeTest, SceneArtExists) {
  h.Open(1);
  EXPECT_EQ(h.MissingSprites(c().GridImage), std::vector<std::string>{});
}

}  // namespace
}  // namespace mg
