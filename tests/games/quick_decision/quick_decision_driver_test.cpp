// Quick Decision played through the automation driver, from the home screen,
// by looking at the cards as a player would.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

constexpr const char* kKey = "memory_back_lv_max";

std::string CentreCard(const nlohmann::json& dump) {
  return test::SpriteOf(test::FindPath(dump, "Canvas/Cards/Image_1"));
}

// Plays level 1: remembers the card in the centre, waits for the next one to
// arrive and answers; `wrongAt` names the answer to get wrong (-1: none).
// Returns the dump with the result popup open.
nlohmann::json PlayLevelOne(GameDriver& game, int wrongAt) {
  game.OpenLevel("Button_Game_12", 1);
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "13-QuickDecisionSkill");
  EXPECT_FALSE(test::IsVisible(dump, "ButtonSame"));
  std::string previous = CentreCard(dump);
  for (int answer = 0; answer < 5; ++answer) {
    // The buttons show once the first card has arrived; later cards take 0.5 s.
    for (int tries = 0; tries < 30 && !test::IsVisible(dump, "ButtonSame"); ++tries) {
      game.Send("wait 0.1");
      dump = game.Dump();
    }
    if (!test::IsVisible(dump, "ButtonSame")) {
      ADD_FAILURE() << "the answer buttons never showed";
      return dump;
    }
    const std::string current = CentreCard(dump);
    const bool same = current == previous;
    const bool say = answer == wrongAt ? !same : same;
    game.Send(say ? "tap ButtonSame" : "tap ButtonNotSame");
    if (answer == wrongAt) return game.Dump();
    EXPECT_EQ(test::TextOf(test::FindPath(game.Dump(), "Canvas/Score")),
              "Score : " + std::to_string(10 * (answer + 1)) + " / 50");
    previous = current;
    game.Send("wait 0.6");
    dump = game.Dump();
  }
  return dump;
}

TEST(QuickDecisionDriver, WinningLevelOneShowsFiftyAndRaisesTheRecord) {
  GameDriver game(11);
  nlohmann::json dump = PlayLevelOne(game, -1);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "50");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(QuickDecisionDriver, WrongAnswerLosesAndKeepsTheRecord) {
  GameDriver game(12);
  nlohmann::json dump = PlayLevelOne(game, 2);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "20");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(QuickDecisionDriver, WaitingOutTheClockLoses) {
  GameDriver game(13);
  game.OpenLevel("Button_Game_12", 1);
  game.Send("wait 13");
  nlohmann::json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "0");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

double TimeRemain(const nlohmann::json& dump) {
  const nlohmann::json* gm = test::FindObject(dump, "GameManager");
  return gm ? (*gm)["components"]["GameManager"]["TimeRemain"].get<double>() : -1;
}

// Whichever network's interstitial is on screen, or "".
std::string ShownInterstitial(const nlohmann::json& dump) {
  const bool admob = test::IsVisible(dump, "AdMobInterstitial");
  const bool audience = test::IsVisible(dump, "AudienceInterstitial");
  EXPECT_FALSE(admob && audience) << "two interstitials on screen";
  return admob ? "AdMob" : audience ? "Audience" : "";
}

// Away from the game and back in the middle of a card: the interstitial
// shown on coming back takes nothing from the card's time.
TEST(QuickDecisionDriver, TheInterstitialOnComingBackTakesNoTimeFromTheCard) {
  GameDriver game(14);
  game.OpenLevel("Button_Game_12", 1);
  nlohmann::json dump = game.Dump();
  for (int tries = 0; tries < 30 && !test::IsVisible(dump, "ButtonSame"); ++tries) {
    game.Send("wait 0.1");
    dump = game.Dump();
  }
  ASSERT_TRUE(test::IsVisible(dump, "ButtonSame")) << game.Errors();
  game.Send("wait 1");
  const nlohmann::json before = game.Dump();
  ASSERT_GT(TimeRemain(before), 1) << "the card still has time left";

  game.Send("focus lost");
  game.Send("wait 3");
  const nlohmann::json away = game.Dump();
  EXPECT_EQ(away["paused_by"], nlohmann::json({"focus_lost"}));
  EXPECT_EQ(ShownInterstitial(away), "");

  game.Send("focus gained");
  game.Send("wait 5");
  const nlohmann::json under = game.Dump();
  EXPECT_NE(ShownInterstitial(under), "") << "the regained-focus interstitial";
  EXPECT_EQ(under["paused_by"], nlohmann::json({"focus_lost", "fullscreen_ad"}));

  game.Send("tap InterstitialClose");
  const nlohmann::json after = game.Dump();
  EXPECT_EQ(ShownInterstitial(after), "") << "no second interstitial follows the first";
  EXPECT_EQ(after["paused"], false);
  EXPECT_LT(std::abs(TimeRemain(after) - TimeRemain(before)), 0.1)
      << TimeRemain(before) << " s before, " << TimeRemain(after) << " s after";
  EXPECT_EQ(after["time"], before["time"]) << "no play happened away or under the ad";
  EXPECT_GT(after["platform_time"].get<double>() - before["platform_time"].get<double>(), 8);

  // Play goes on where it stood.
  game.Send("wait 0.5");
  const nlohmann::json later = game.Dump();
  EXPECT_TRUE(test::IsVisible(later, "ButtonSame"));
  EXPECT_NEAR(TimeRemain(before) - TimeRemain(later), 0.5, 0.05);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
