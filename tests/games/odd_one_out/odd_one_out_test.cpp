/*
 * Plays Odd One Out inside the test process and checks board layout, picture choice, scoring, the
 * countdown and the stored record. The fixture owns a scene harness; h.Open starts a level, and
 * the helpers then read the pictures from the controller afresh, because solving a board replaces
 * them. Solve taps the picture marked IsKey and ticks one frame, so a test can chain boards: a
 * solved board adds 100 points and the third one wins.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/odd_one_out/ImageButton.h"
#include "games/odd_one_out/OddOneOutController.h"
#include "games/odd_one_out/OddOneOutScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::ODD_ONE_OUT_LV_MAX;

class OddOneOutTest : public ::testing::Test {
 protected:
  OddOneOutController& c() { return h.Get<OddOneOutController>("OddOneOutController"); }
  GridLayoutGroup& grid() { return h.Get<GridLayoutGroup>("Canvas/Board/Holder"); }
  std::string ScoreLine() { return h.Get<Text>("Canvas/Score").text; }
  // Empty handles are skipped, so a picture that is gone is neither counted nor dereferenced. The
  // result holds plain pointers into the current board: fetch it again after Solve or h.Open
  // instead of keeping it.
  std::vector<ImageButton*> Pictures() {
    std::vector<ImageButton*> out;
    for (const Handle<GameObject>& o : c().images())
      if (o) out.push_back(o->GetComponent<ImageButton>());
    return out;
  }
  // Odd(true) finds the picture to tap, Odd(false) the first wrong one in board order. Null means
  // the board has no such picture.
  ImageButton* Odd(bool key) {
    for (ImageButton* b : Pictures())
      if (b->IsKey == key) return b;
    return nullptr;
  }
  // Taps the odd picture and lets the frame end, so the old board is gone.
  void Solve() {
    ImageButton* b = Odd(true);
    // A failed ASSERT leaves only Solve; the calling test carries on with its own checks.
    ASSERT_NE(b, nullptr);
    b->SetButton();
    h.engine.Tick(test::kFrame);
  }

  test::SceneHarness h{GameManager::GameState::ODD_ONE_OUT};
};

TEST_F(OddOneOutTest, LevelSetsPicturesColumnsAndCellSize) {
  struct Case {
    int level, pictures, columns;
    float cell;
  };
  // The picture count is 2 * level + 2, up to 32: level 7 gives 16, level 15 gives 32, and 16 and
  // 20 stay there. The rows sit on both sides of each change of columns, at levels 4, 8 and 12.
  const Case cases[] = {
      {1, 4, 2, 120},  {3, 8, 2, 120},  {4, 10, 4, 90},  {7, 16, 4, 90},  {8, 18, 4, 80},
      {11, 24, 4, 80}, {12, 26, 5, 65}, {15, 32, 5, 65}, {16, 32, 5, 65}, {20, 32, 5, 65},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    ASSERT_EQ(Pictures().size(), size_t(k.pictures));
    EXPECT_EQ(grid().constraintCount, k.columns);
    EXPECT_EQ(grid().cellSize, (Vec2{k.cell, k.cell}));
    // The layout reaches the pictures themselves.
    EXPECT_EQ(c().images()[0]->size, (Vec2{k.cell, k.cell}));
    EXPECT_TRUE(h.play().isTimeMode);
    EXPECT_FLOAT_EQ(h.play().GameTime, 30);
    EXPECT_NEAR(h.gm().TimeRemain, 30, 0.021);
    EXPECT_EQ(ScoreLine(), "Score: 0 / 300");
  }
}

TEST_F(OddOneOutTest, BoardShowsOneVariantEverywhereButTheOddPicture) {
  for (int board = 0; board < 12; ++board) {
    SCOPED_TRACE(board);
    h.Open(5);
    std::set<std::string> others;
    int keys = 0;
    for (size_t i = 0; i < Pictures().size(); ++i) {
      ImageButton* b = Pictures()[i];
      EXPECT_EQ(b->gameObject().name, "Image_" + std::to_string(i));
      const std::string& sprite = b->gameObject().GetComponent<Image>()->sprite;
      if (b->IsKey) {
        ++keys;
        EXPECT_EQ(sprite, c().defaultImageName());
      } else {
        others.insert(sprite);
      }
    }
    EXPECT_EQ(keys, 1);
    // One name in the set means that the other pictures all look alike. Stopping here also keeps
    // begin() below from being read on an empty set.
    ASSERT_EQ(others.size(), 1u);
    // Same category, one of the look-alikes: names differ only in the last digit.
    const std::string variant = *others.begin();
    const std::string odd = c().defaultImageName();
    EXPECT_EQ(variant.substr(0, variant.size() - 1), odd.substr(0, odd.size() - 1));
    EXPECT_EQ(odd.back(), '0');
    EXPECT_NE(variant.back(), '0');
  }
}

TEST_F(OddOneOutTest, EveryCategoryHasFiveDistinctPicturesWithArt) {
  h.Open(1);
  std::vector<std::string> all;
  for (int k = 0; k < OddOneOutController::kCategories; ++k) {
    SCOPED_TRACE(k);
    const std::vector<std::string>& cat = *c().Category(k);
    ASSERT_EQ(cat.size(), 5u);
    EXPECT_EQ(std::set<std::string>(cat.begin(), cat.end()).size(), 5u);
    all.insert(all.end(), cat.begin(), cat.end());
  }
  EXPECT_EQ(h.MissingSprites(all), std::vector<std::string>{});
}

TEST_F(OddOneOutTest, ThirdBoardSolvedWithAFractionOfASecondLeftWins) {
  PlayerPrefs::SetInt(kKey, 1);
  h.Open(2);
  Solve();
  EXPECT_EQ(ScoreLine(), "Score: 100 / 300");
  Solve();
  EXPECT_EQ(ScoreLine(), "Score: 200 / 300");
  // Each board is built anew: the old pictures are gone, the new ones counted.
  EXPECT_EQ(h.Object("Canvas/Board/Holder").children().size(), 6u);
  EXPECT_EQ(c().Round, 2);
  // Leaves about 0.1 s on the clock. The two ASSERTs make sure the level is still running, so the
  // last tap is a win in time.
  h.Run(h.gm().TimeRemain - 0.1);
  ASSERT_GT(h.gm().TimeRemain, 0);
  ASSERT_EQ(h.TopPopup(), "");
  Solve();
  EXPECT_EQ(c().Round, 3);
  EXPECT_EQ(ScoreLine(), "Score: 300 / 300");
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(h.PopupScore("PopupComplete"), "300");
  EXPECT_TRUE(h.play().isGameEnded);
  // Level 2 won with a record of 1: the record rises by one.
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
  // The countdown has stopped; the won level is not failed later.
  h.Run(2);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
}

TEST_F(OddOneOutTest, WrongTapOnTheSecondBoardLosesWithOneHundred) {
  PlayerPrefs::SetInt(kKey, 3);
  h.Open(3);
  Solve();
  // Level 3 shows 8 pictures with one odd among them, so there is a wrong one to tap.
  Odd(false)->SetButton();
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.gm().Score, 100);
  EXPECT_EQ(h.PopupScore("PopupFail"), "100");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 3);
}

TEST_F(OddOneOutTest, CountdownEndsTheGameOnce) {
  h.Open(1);
  Solve();
  // 29.5 s stays short of the 30 s limit and the next second passes it. The extra second after
  // that shows that an expired clock does not stack a second popup.
  h.Run(29.5);
  EXPECT_EQ(h.TopPopup(), "");
  h.Run(1);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.PopupScore("PopupFail"), "100");
  GameMessageManager* m = GameMessageManager::Instance.get();
  ASSERT_NE(m, nullptr);
  h.Run(1);
  EXPECT_EQ(m->popupStack.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 0);
}

TEST_F(OddOneOutTest, BoardsDrawCategoryAndOddPlaceAfresh) {
  std::set<std::string> categories;
  std::set<int> places;
  for (int board = 0; board < 40; ++board) {
    h.Open(4);
    const std::string odd = c().defaultImageName();
    categories.insert(odd);
    for (size_t i = 0; i < Pictures().size(); ++i)
      if (Pictures()[i]->IsKey) places.insert(int(i));
  }
  // Level 4 has 10 places. If they are equally likely, 40 boards miss a given one with chance
  // 0.9^40, about 0.015, so asking for 6 leaves ample room, while a fixed place would give 1.
  EXPECT_GE(categories.size(), 8u);
  EXPECT_GE(places.size(), 6u);
}

}  // namespace
}  // namespace mg
