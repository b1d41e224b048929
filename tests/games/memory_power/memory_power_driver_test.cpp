// Memory Power played through the automation driver, from the home screen:
// the script watches the icons as they are shown, then taps the board button
// with the same picture, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

constexpr const char* kKey = "master_icon_lv_max";

// The pictures shown in the middle, in order, until the board appears.
std::vector<std::string> WatchSequence(GameDriver& game, nlohmann::json& dump) {
  std::vector<std::string> seen;
  long lastId = -1;
  for (int tries = 0; tries < 80; ++tries) {
    dump = game.Dump();
    if (test::IsVisible(dump, "Button_icon_1")) break;
    for (const auto& o : dump["objects"]) {
      if (o["visible"] != true || o["path"].get<std::string>().rfind("Canvas/EffectHolder/", 0))
        continue;
      const nlohmann::json* icon = test::ChildOf(dump, o, "Icon");
      if (!icon || o["id"].get<long>() == lastId) continue;
      lastId = o["id"].get<long>();
      seen.push_back(test::SpriteOf(icon));
    }
    game.Send("wait 0.3");
  }
  return seen;
}

// The board button showing `picture`.
std::string ButtonShowing(const nlohmann::json& dump, const std::string& picture) {
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "Button_icon_" + std::to_string(n);
    const nlohmann::json* b = test::FindVisible(dump, name);
    if (b && test::SpriteOf(test::ChildOf(dump, *b, "Icon")) == picture) return name;
  }
  return "";
}

// Plays level 1; `rightTaps` right taps, then one wrong tap if that is fewer
// than the whole sequence.
nlohmann::json PlayLevelOne(GameDriver& game, size_t rightTaps) {
  game.OpenLevel("Button_Game_3", 1);
  nlohmann::json dump;
  std::vector<std::string> seen = WatchSequence(game, dump);
  EXPECT_EQ(dump["scene"], "3-MemoryPower");
  EXPECT_EQ(seen.size(), 3u) << "icons shown at level 1";
  EXPECT_EQ(test::AllVisible(dump, "Star(Clone)").size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    if (i == rightTaps) {
      // Any other picture than the one that came next.
      const std::string other = seen[i] == "mp_icon_1" ? "mp_icon_2" : "mp_icon_1";
      game.Send("tap " + ButtonShowing(dump, other));
      return game.Dump();
    }
    const std::string button = ButtonShowing(dump, seen[i]);
    if (button.empty()) {
      ADD_FAILURE() << "no board button shows " << seen[i];
      return dump;
    }
    game.Send("tap " + button);
    dump = game.Dump();
  }
  return dump;
}

TEST(MemoryPowerDriver, RepeatingTheSequenceWinsThirtyAndRaisesTheRecord) {
  GameDriver game(31);
  nlohmann::json dump = PlayLevelOne(game, 3);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "30");
  int ticked = 0;
  for (const auto* star : test::AllVisible(dump, "Star(Clone)"))
    if (test::SpriteOf(star) == "icon_tick") ++ticked;
  EXPECT_EQ(ticked, 3);
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(MemoryPowerDriver, AWrongTapLosesWithThePointsSoFar) {
  GameDriver game(32);
  nlohmann::json dump = PlayLevelOne(game, 1);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "10");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

// Leaving in the middle of the sequence covers it: the cover is drawn above
// every canvas of the scene, the icon on show stays where it was under it
// (game time stands still), and coming back takes the cover away at once.
TEST(MemoryPowerDriver, FocusLostMidSequenceCoversTheIconsUntilFocusComesBack) {
  GameDriver game(33);
  game.OpenLevel("Button_Game_3", 1);
  auto shownIcon = [](const nlohmann::json& d) -> const nlohmann::json* {
    for (const auto& o : d["objects"])
      if (o["visible"] == true && o["path"].get<std::string>().rfind("Canvas/EffectHolder/", 0) == 0)
        return &o;
    return nullptr;
  };
  nlohmann::json before = test::WaitUntil(game, [&](const nlohmann::json& d) { return shownIcon(d); });
  ASSERT_NE(shownIcon(before), nullptr);
  game.Send("focus lost");
  game.Send("wait 5");
  const nlohmann::json paused = game.Dump();
  const nlohmann::json* cover = test::FindVisible(paused, "PauseCover");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(test::TextOf(test::FindVisible(paused, "PauseCoverText")), "Paused");
  EXPECT_EQ((*test::FindPath(paused, "PauseCover/Background"))["rect"],
            nlohmann::json::parse("[0.0, 0.0, 720.0, 1280.0]"));
  const int coverOrder = (*cover)["components"]["Canvas"]["sortingOrder"];
  for (const auto& o : paused["objects"]) {
    if (o["scene"] == "3-MemoryPower" && o["parent"].is_null() && o["name"] != "PauseCover" &&
        o["components"].contains("Canvas")) {
      EXPECT_GT(coverOrder, o["components"]["Canvas"]["sortingOrder"].get<int>()) << o["name"];
    }
  }
  // The board under it is as it was when focus went.
  const nlohmann::json* icon = shownIcon(paused);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ((*icon)["id"], (*shownIcon(before))["id"]);
  game.Send("focus gained");
  EXPECT_FALSE(test::IsVisible(game.Dump(), "PauseCover"));
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
