// Odd One Out played through the automation driver, from the home screen:
// the script looks at the board and taps the one picture unlike the others.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

constexpr const char* kKey = "odd_one_out_lv_max";

// The board's pictures by sprite: the odd one is the sprite seen once.
struct Board {
  std::string odd;    // "tap X Y" on the odd picture
  std::string other;  // "tap X Y" on one of the look-alikes
  size_t pictures = 0;
};

Board Look(const nlohmann::json& dump) {
  Board b;
  std::map<std::string, std::vector<const nlohmann::json*>> bySprite;
  for (int i = 0;; ++i) {
    const nlohmann::json* o = test::FindVisible(dump, "Image_" + std::to_string(i));
    if (!o) break;
    bySprite[test::SpriteOf(o)].push_back(o);
    ++b.pictures;
  }
  for (const auto& [sprite, list] : bySprite) {
    if (list.size() == 1 && bySprite.size() == 2) b.odd = test::TapCentre(*list[0]);
    if (list.size() > 1) b.other = test::TapCentre(*list[0]);
  }
  return b;
}

std::string ScoreLine(const nlohmann::json& dump) {
  return test::TextOf(test::FindPath(dump, "Canvas/Score"));
}

// Plays level 1, solving `solved` boards, then tapping a look-alike if that
// is fewer than three. Returns the dump after the last tap.
nlohmann::json PlayLevelOne(GameDriver& game, int solved) {
  game.OpenLevel("Button_Game_17", 1);
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "20-OddOneOut");
  EXPECT_EQ(ScoreLine(dump), "Score: 0 / 300");
  for (int board = 0; board < 3; ++board) {
    Board b = Look(dump);
    EXPECT_EQ(b.pictures, 4u) << "pictures at level 1";
    if (b.odd.empty() || b.other.empty()) {
      ADD_FAILURE() << "no single odd picture on board " << board;
      return dump;
    }
    game.Send(board == solved ? b.other : b.odd);
    game.Send("wait 0.1");
    dump = game.Dump();
    if (board == solved) return dump;
  }
  return dump;
}

TEST(OddOneOutDriver, ThreeBoardsWinWithFullScoreAndRaiseTheRecord) {
  GameDriver game(21);
  nlohmann::json dump = PlayLevelOne(game, 3);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(ScoreLine(dump), "Score: 300 / 300");
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")),
            "300");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(OddOneOutDriver, LookAlikeOnTheSecondBoardLosesAndKeepsTheRecord) {
  GameDriver game(22);
  nlohmann::json dump = PlayLevelOne(game, 1);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(ScoreLine(dump), "Score: 100 / 300");
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "100");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(OddOneOutDriver, ThirtySecondsForAllBoards) {
  GameDriver game(23);
  game.OpenLevel("Button_Game_17", 1);
  game.Send("wait 29.5");
  EXPECT_FALSE(test::IsVisible(game.Dump(), "PopupFail"));
  game.Send("wait 1");
  nlohmann::json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
