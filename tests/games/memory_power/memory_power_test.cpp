/*
 * Checks the icon memory game by running its scene in a harness and stepping the clock. A level
 * draws its sequence into ListIDIcon, shows the icons one by one in EffectHolder with objects from
 * a pool, and then activates the board. Each right tap advances Turn, adds 10 points and ticks a
 * star, the last one wins, and a wrong tap loses with the points so far. Tests about tapping go
 * through OpenBoard, which waits out the showing, while tests about the showing open the level
 * themselves and control the time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/memory_power/MemoryPowerController.h"
#include "games/memory_power/MemoryPowerScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/ObjectManager.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::MASTER_ICON_LV_MAX;
constexpr double kStep = 0.05;

std::string N(int n) { return std::to_string(n); }

class MemoryPowerTest : public ::testing::Test {
 protected:
  MemoryPowerController& c() { return h.Get<MemoryPowerController>("MemoryPowerController"); }
  // Invokes the button's callback directly, so a tap reaches the controller even when a popup is
  // open, which the checks after a win rely on.
  void Tap(int icon) { h.Get<Button>("Canvas/Board/Button_icon_" + N(icon)).onClick(); }
  // Opens the level and lets the whole sequence be shown.
  void OpenBoard(int level) {
    h.Open(level);
    // Waits for every icon and a little more. At 1.5 s an icon, level 1 takes 3 * 1.5 + 0.1 = 4.6
    // s.
    h.Run(MemoryPowerController::kIconTime * c().TargetNumber + 0.1, kStep);
    ASSERT_TRUE(h.Object("Canvas/Board").activeSelf());
  }
  // The pointers are borrowed from the scene, so they must not be used after another level is
  // opened. Destroyed stars can still be among the children and are skipped.
  std::vector<GameObject*> Stars() {
    std::vector<GameObject*> out;
    for (const auto& s : h.Object("Canvas/HolderStar").children())
      if (!s->destroyed()) out.push_back(s.get());
    return out;
  }
  // Icons handed out by the pool and still on screen.
  std::vector<GameObject*> ShownIcons() {
    // An icon handed back to the pool may still exist but be inactive, so being undestroyed is not
    // enough to count as shown.
    std::vector<GameObject*> out;
    for (const auto& o : h.Object("Canvas/EffectHolder").children())
      if (!o->destroyed() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
  }

  test::SceneHarness h{GameManager::GameState::MEMORY_POWER};
};

TEST_F(MemoryPowerTest, BoardButtonsAndPoolTemplatesShowTheirIconAndAllArtExists) {
  h.Open(1);
  // The tick picture is named explicitly because the stars show icon_star until a right tap
  // changes them.
  EXPECT_EQ(h.MissingSprites({c().Tick}), std::vector<std::string>{});
  ObjectManager& pool = h.Get<ObjectManager>("ObjectManager");
  ASSERT_EQ(pool.EffectTemplates.size(), 12u);
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    GameObject& b = h.Object("Canvas/Board/Button_icon_" + N(n));
    EXPECT_EQ(b.GetComponent<Button>()->onClickName, "Button_icon_" + N(n));
    EXPECT_EQ(b.Find("Icon")->GetComponent<Image>()->sprite, "mp_icon_" + N(n));
    // Icons are numbered from 1 and the templates from 0, so icon 12 is at index 11.
    GameObject* t = pool.EffectTemplates[size_t(n - 1)].get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "icon_" + N(n));
    EXPECT_EQ(t->Find("Icon")->GetComponent<Image>()->sprite, "mp_icon_" + N(n));
  }
}

TEST_F(MemoryPowerTest, LevelSetsSequenceLengthStarsAndShowingTime) {
  struct Case {
    int level, played, icons;
    float cell;
  };
  // The sequence has two icons more than the level played, up to 17 at level 15. The star size
  // does not simply shrink as the count grows: it is 60 for levels 9 to 11, 80 again at level 12
  // and 40 from level 13.
  const Case cases[] = {
      {1, 1, 3, 80},
      {8, 8, 10, 80},
      {9, 9, 11, 60},
      {11, 11, 13, 60},
      {12, 12, 14, 80},
      {13, 13, 15, 40},
      {15, 15, 17, 40},
      // Levels above 15 are played as 15, and the shared level is lowered.
      {16, 15, 17, 40},
      {21, 15, 17, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    EXPECT_EQ(h.gm().Level, k.played);
    EXPECT_EQ(h.gm().Score, 0);
    EXPECT_EQ(c().TargetNumber, k.icons);
    EXPECT_EQ(int(c().ListIDIcon.size()), k.icons);
    EXPECT_EQ(int(c().ListStar.size()), k.icons);
    EXPECT_EQ(int(Stars().size()), k.icons);
    EXPECT_EQ(h.Get<GridLayoutGroup>("Canvas/HolderStar").cellSize, (Vec2{k.cell, k.cell}));
    EXPECT_FALSE(h.play().isTimeMode);
    EXPECT_FALSE(h.Object("Canvas/BarChallenger").activeSelf());
    EXPECT_FALSE(h.Object("Canvas/Board").activeSelf());
    // Brackets the moment the board appears. With 3 icons it must be hidden at 4.4 s and active at
    // 4.6 s.
    h.Run(1.5 * k.icons - 0.1, kStep);
    EXPECT_FALSE(h.Object("Canvas/Board").activeSelf());
    h.Run(0.2, kStep);
    EXPECT_TRUE(h.Object("Canvas/Board").activeSelf());
    EXPECT_TRUE(ShownIcons().empty());
  }
}

// Icons climb by 1 to 3 and fall back to exactly 1 past 12; the first is
// never 12, and no icon follows itself.
TEST_F(MemoryPowerTest, SequenceClimbsAndFallsBackToOne) {
  // Falling back depends on the draw, so this flag makes sure the rule was met at least once
  // across the 120 sequences.
  bool sawFallBack = false;
  for (int level : {1, 6, 15}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", seed " << seed);
      // The seed must be set before opening, because the sequence is drawn while the level opens.
      Random::Seed(seed);
      h.Open(level);
      const std::vector<int>& ids = c().ListIDIcon;
      ASSERT_GE(ids[0], 1);
      ASSERT_LE(ids[0], 11);
      for (size_t i = 1; i < ids.size(); ++i) {
        const int step = ids[i] - ids[i - 1];
        const bool climbed = step >= 1 && step <= 3;
        // A step past 12 gives exactly 1 and does not wrap around: 12 + 3 leads to 1, not 3. The
        // largest step is 3, so 10 is the lowest icon that can fall back.
        const bool fellBack = ids[i] == 1 && ids[i - 1] >= 10;
        EXPECT_TRUE(climbed || fellBack) << ids[i - 1] << " -> " << ids[i];
        if (fellBack) sawFallBack = true;
        if (ids[i - 1] == 12) {
          EXPECT_EQ(ids[i], 1);
        }
      }
    }
  }
  EXPECT_TRUE(sawFallBack);
}

TEST_F(MemoryPowerTest, ShowsEachIconInTurnAtTheHolderAndRemovesIt) {
  h.Open(2);
  const std::vector<int> ids = c().ListIDIcon;
  const Vec3 stage = h.Object("Canvas/EffectHolder").position();
  // Each round takes 1.5 s, the showing time of one icon. It looks at 0.1 s, when the icon is
  // still growing, and at 0.9 s, when it has reached full size, then runs the remaining 0.6 s to
  // the start of the next.
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    h.Run(0.1, kStep);
    std::vector<GameObject*> shown = ShownIcons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name, "icon_" + N(ids[i]));
    EXPECT_EQ(shown[0]->position(), stage);
    EXPECT_LT(shown[0]->localScale.x, 0.9f);
    h.Run(0.8, kStep);
    EXPECT_FLOAT_EQ(shown[0]->localScale.x, 1.2f);
    EXPECT_FALSE(h.Object("Canvas/Board").activeSelf());
    h.Run(0.6, kStep);
  }
  // The loop ends right at the moment of the last change, so a little more time is needed to be
  // clearly past it.
  h.Run(0.1, kStep);
  EXPECT_TRUE(ShownIcons().empty());
  EXPECT_TRUE(h.Object("Canvas/Board").activeSelf());
}

TEST_F(MemoryPowerTest, RightTapsTickStarsFromTheLastAndWinWithThirty) {
  PlayerPrefs::SetInt(kKey, 1);
  OpenBoard(1);
  const std::vector<int> ids = c().ListIDIcon;
  // Collected before the first tap, since the controller takes ticked stars out of ListStar while
  // the objects stay on screen.
  std::vector<GameObject*> stars = Stars();
  ASSERT_EQ(stars.size(), 3u);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    Tap(ids[i]);
    EXPECT_EQ(h.gm().Score, 10 * int(i + 1));
    EXPECT_EQ(c().Turn, int(i + 1));
    for (size_t s = 0; s < stars.size(); ++s) {
      // Ticks fill the row from its end. With 3 stars, the first right tap ticks index 2 and the
      // second also ticks index 1.
      const bool ticked = s >= stars.size() - (i + 1);
      EXPECT_EQ(stars[s]->GetComponent<Image>()->sprite, ticked ? c().Tick : "icon_star") << s;
    }
  }
  EXPECT_TRUE(c().ListStar.empty());
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(h.PopupScore("PopupComplete"), "30");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
  // Further taps, right or wrong, change nothing.
  Tap(ids.back());
  Tap(ids[0] == 5 ? 6 : 5);
  EXPECT_EQ(h.gm().Score, 30);
  EXPECT_EQ(c().Turn, 3);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
}

TEST_F(MemoryPowerTest, WrongTapLosesWithThePointsSoFar) {
  PlayerPrefs::SetInt(kKey, 1);
  OpenBoard(3);
  const std::vector<int> ids = c().ListIDIcon;
  Tap(ids[0]);
  // Takes the icon one above the expected one, or 11 when 12 is expected, because the board has no
  // button 13.
  const int wrong = ids[1] == 12 ? 11 : ids[1] + 1;
  Tap(wrong);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.PopupScore("PopupFail"), "10");
  EXPECT_TRUE(h.play().isGameEnded);
  // The wrong tap neither advances the turn nor uses up a star, so both still reflect the single
  // right tap.
  EXPECT_EQ(c().Turn, 1);
  EXPECT_EQ(c().ListStar.size(), ids.size() - 1);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
}

TEST_F(MemoryPowerTest, WinRaisesRecordWhenItIsAtMostOneBelowTheLevel) {
  struct Case {
    int stored, level, after;
  };
  // A win adds one to the stored record if that is at least the level minus one. Stored 1 at level
  // 2 becomes 2, stored 0 at level 2 stays, and stored 4 at level 2 still rises to 5. Level 16 is
  // played as 15, so stored 15 becomes 16.
  const Case cases[] = {{1, 1, 2}, {3, 1, 4}, {1, 2, 2}, {4, 2, 5}, {0, 2, 0}, {15, 16, 16}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << k.stored << ", level " << k.level);
    // The case with 0 writes no record, so it depends on this call to drop the one left by the
    // case before it.
    PlayerPrefs::Install(nullptr);
    if (k.stored) PlayerPrefs::SetInt(kKey, k.stored);
    OpenBoard(k.level);
    // Loops over a copy, so the taps cannot disturb the iteration if the controller changes its
    // list.
    for (int id : std::vector<int>(c().ListIDIcon)) Tap(id);
    ASSERT_EQ(h.TopPopup(), "PopupComplete");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.after);
  }
}

// At every star count the row stays clear of the instruction above it and
// of the board below it.
TEST_F(MemoryPowerTest, StarRowStaysBetweenTheHintAndTheBoard) {
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    OpenBoard(level);
    const Rect hint = ui::CanvasRect(h.Object("Canvas/Hint"));
    // Canvas y grows downwards, so the top of the board is the smallest y of its buttons. The
    // start value is larger than any real coordinate.
    float boardTop = 1e9f;
    for (int n = 1; n <= 12; ++n)
      boardTop = std::min(boardTop, ui::CanvasRect(h.Object("Canvas/Board/Button_icon_" + N(n))).y);
    for (GameObject* s : Stars()) {
      const Rect r = ui::CanvasRect(*s);
      EXPECT_GE(r.y, hint.y + hint.h);
      EXPECT_LE(r.y + r.h, boardTop);
      EXPECT_GE(r.x, 0.f);
      EXPECT_LE(r.x + r.w, float(kCanvasWidth));
    }
  }
}

TEST_F(MemoryPowerTest, DumpNamesEveryFieldOfTheController) {
  OpenBoard(1);
  nlohmann::json out;
  c().Dump(out);
  for (const char* field : {"Board", "ListIDIcon", "ListStar", "Star", "Tick", "HolderStar",
                            "_cellSize", "TargetNumber", "Turn"})
    EXPECT_TRUE(out.contains(field)) << field;
  // References to scene objects are dumped as object names. _cellSize therefore gives HolderStar,
  // the object that carries the grid layout, and not a size.
  EXPECT_EQ(out["Board"], "Board");
  EXPECT_EQ(out["Star"], "Star");
  EXPECT_EQ(out["HolderStar"], "HolderStar");
  EXPECT_EQ(out["_cellSize"], "HolderStar");
  EXPECT_EQ(out["ListIDIcon"], nlohmann::json(c().ListIDIcon));
  // No tap has been made yet, so all three stars of level 1 are still listed.
  EXPECT_EQ(out["ListStar"].size(), 3u);
}

}  // namespace
}  // namespace mg
