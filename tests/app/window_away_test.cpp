// The game in a real window under a private X server: the player switches to
// another window for a while during a level, then comes back.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "support/GameDriver.h"
#include "support/window_xvfb.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

// The X window id of the visible window with this exact title, or "".
std::string XWindowNamed(const test::XvfbDisplay& x, const std::string& title) {
  const std::string cmd = "DISPLAY=" + x.display() +
                          " timeout 20 xdotool search --sync --onlyvisible --name '^" + title +
                          "$' 2>/dev/null";
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return {};
  char line[64] = {};
  const bool got = fgets(line, sizeof line, out) != nullptr;
  pclose(out);
  std::string id = got ? line : "";
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

double TimeRemain(const json& dump) {
  const json* gm = test::FindObject(dump, "GameManager");
  return gm ? (*gm)["components"]["GameManager"]["TimeRemain"].get<double>() : -1;
}

std::string AdState(const json& dump, const std::string& adapter) {
  const json* o = test::FindObject(dump, adapter);
  return o ? (*o)["components"][adapter]["interstitialState"].get<std::string>() : "";
}

// Real time passes in a window, at whatever pace a loaded machine allows:
// waits in short steps until the dump shows what is wanted.
json WaitFor(GameDriver& game, const std::function<bool(const json&)>& done, double seconds = 30) {
  json dump = game.Dump();
  for (double waited = 0; !done(dump) && waited < seconds; waited += 0.1) {
    game.Send("wait 0.1");
    dump = game.Dump();
  }
  return dump;
}

TEST(WindowAway, AnotherWindowInFrontStopsTheLevelsClockAndComingBackShowsTheInterstitial) {
  test::XvfbDisplay x;
  ASSERT_TRUE(x.ok()) << x.error();
  ASSERT_FALSE(test::XvfbDisplay::FindProgram("xdotool").empty()) << "xdotool is not installed";
  auto xdo = [&](const std::string& args) {
    return x.Run("timeout 20 xdotool " + args + " >/dev/null 2>&1");
  };

  test::GameStart start;
  start.seed = 21;
  start.headless = false;
  GameDriver game(start);
  json dump = WaitFor(game, [](const json& d) { return test::IsVisible(d, "Button_Game_10"); });
  ASSERT_TRUE(test::IsVisible(dump, "Button_Game_10")) << game.Errors();
  game.Send("tap Button_Game_10");
  dump = WaitFor(game, [](const json& d) { return test::IsVisible(d, "Level_1"); });
  ASSERT_TRUE(test::IsVisible(dump, "Level_1"));
  game.Send("tap Level_1");
  // In the level, its clock running, and an interstitial ready.
  dump = WaitFor(game, [](const json& d) {
    return d["scene"] == "11-OddNumber" && TimeRemain(d) > 0 && TimeRemain(d) < 12.5 &&
           (AdState(d, "ZelAdmob") == "Loaded" || AdState(d, "ZelFacebook") == "Loaded");
  });
  ASSERT_EQ(dump["scene"], "11-OddNumber");
  ASSERT_LT(TimeRemain(dump), 12.5);

  const std::string ours = XWindowNamed(x, "mindgym");
  ASSERT_FALSE(ours.empty());
  ASSERT_EQ(xdo("windowfocus --sync " + ours), 0);
  game.Send("wait 0.3");
  ASSERT_EQ(game.Dump()["paused"], false);

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* other = SDL_CreateWindow("other-window", 0, 0, 200, 200, SDL_WINDOW_SHOWN);
  ASSERT_NE(other, nullptr) << SDL_GetError();
  const std::string otherId = XWindowNamed(x, "other-window");
  ASSERT_FALSE(otherId.empty());

  const json before = game.Dump();
  ASSERT_EQ(xdo("windowfocus --sync " + otherId), 0);
  game.Send("wait 3");
  const json away = game.Dump();
  EXPECT_EQ(away["paused"], true);
  EXPECT_EQ(away["paused_by"], json({"focus_lost"}));
  EXPECT_TRUE(test::IsVisible(away, "PauseCover")) << "the board is covered while away";
  // Slow frames count at most 1/3 s each, so a loaded machine sees less of the 3 s.
  EXPECT_GT(away["platform_time"].get<double>() - before["platform_time"].get<double>(), 1)
      << "the platform's clock runs on";
  EXPECT_NEAR(TimeRemain(away), TimeRemain(before), 0.02)
      << TimeRemain(before) << " s before, " << TimeRemain(away) << " s after 3 s away";

  ASSERT_EQ(xdo("windowfocus --sync " + ours), 0);
  game.Send("wait 0.5");
  const json back = game.Dump();
  // The defaults ask for an interstitial on coming back, AdMob's first.
  EXPECT_TRUE(test::IsVisible(back, "AdMobInterstitial"));
  EXPECT_FALSE(test::IsVisible(back, "AudienceInterstitial"));
  EXPECT_EQ(back["paused_by"], json({"focus_lost", "fullscreen_ad"}));
  EXPECT_FALSE(test::IsVisible(back, "PauseCover")) << "the ad covers the game itself";
  EXPECT_NEAR(TimeRemain(back), TimeRemain(before), 0.02);

  game.Send("tap InterstitialClose");
  game.Send("wait 0.5");
  const json after = game.Dump();
  EXPECT_FALSE(test::IsVisible(after, "AdMobInterstitial"));
  EXPECT_FALSE(test::IsVisible(after, "AudienceInterstitial"));
  EXPECT_EQ(after["paused"], false);
  EXPECT_FALSE(test::IsVisible(after, "PauseCover"));
  EXPECT_LT(TimeRemain(after), TimeRemain(before)) << "the clock runs again";
  EXPECT_EQ(after["scene"], "11-OddNumber");

  SDL_DestroyWindow(other);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
