// Pausing play: what stands still, what goes on, and when it takes effect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "support/Frame.h"

namespace mg {
namespace {

using test::kFrame;

// Counts every kind of game work that a frame does for it.
struct Busy : Component {
  MG_COMPONENT(Busy)
 public:
  int starts = 0, fixed = 0, updates = 0, lates = 0;
  // Empty unless a test sets it. It runs in the middle of a frame, after Update has been counted
  // and before LateUpdate.
  std::function<void()> onUpdate;
  void Start() override { ++starts; }
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { ++lates; }
};

Routine Seconds(float s, bool* done) {
  co_await WaitForSeconds{s};
  *done = true;
}

Routine EveryFrame(int* n) {
  for (;;) {
    // Waits before counting, so starting the routine counts nothing.
    co_await NextFrame{};
    ++*n;
  }
}

// One object with every kind of timed work running on it. The engine comes first because the
// references below are initialised from it in order. The callbacks keep this address, so a World
// must stay where it was built.
struct World {
  Engine e;
  GameObject& o = e.CreateObject("o");
  Busy& busy = o.AddComponent<Busy>();
  bool delayed = false, waited = false;
  int routineFrames = 0;

  World() {
    // Gets Start and the first frame out of the way, so that the waits and the tween all begin at
    // the same moment.
    e.Tick(kFrame);
    Tween::DelayedCall(o, 0.5f, [this] { delayed = true; });
    Tween::MoveLocal(o, {10, 0, 0}, 1.f).SetEase(Ease::Linear);
    StartRoutine(o, Seconds(0.5f, &waited));
    StartRoutine(o, EveryFrame(&routineFrames));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(kFrame);
  }
};

TEST(Pause, EveryHoldStopsGameWorkAndGameTimeWhileThePlatformClockGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Engine&, bool)> hold;
  } cases[] = {
      {"focus lost", [](Engine& e, bool on) { e.NotifyFocus(!on); }},
      {"window away", [](Engine& e, bool on) { e.SetPauseHold(PauseHold::WindowAway, on); }},
      {"full-screen ad", [](Engine& e, bool on) { e.SetPauseHold(PauseHold::FullscreenAd, on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Frames(6);  // 0.1 s of play
    // A copy of the whole component serves as a snapshot of its counters.
    const Busy before = w.busy;
    const double time = w.e.time();
    const uint64_t frame = w.e.frameCount();
    const int routineFrames = w.routineFrames;
    const float x = w.o.localPosition.x;

    c.hold(w.e, true);
    EXPECT_TRUE(w.e.playPaused());
    const double platform = w.e.platformTime();
    w.Frames(120);
    EXPECT_EQ(w.busy.fixed, before.fixed);
    EXPECT_EQ(w.busy.updates, before.updates);
    EXPECT_EQ(w.busy.lates, before.lates);
    EXPECT_EQ(w.routineFrames, routineFrames);
    EXPECT_FALSE(w.delayed);
    EXPECT_FALSE(w.waited);
    EXPECT_EQ(w.o.localPosition.x, x) << "tweens stand still";
    EXPECT_EQ(w.e.time(), time);
    EXPECT_EQ(w.e.frameCount(), frame);
    // 120 frames of 1/60 s are two seconds on the platform clock, although game time has not
    // moved.
    EXPECT_NEAR(w.e.platformTime() - platform, 2.0, 1e-9);

    // Resumed, the game carries on from where it stood: the half-second
    // waits end 0.4 s of play later, not at once.
    c.hold(w.e, false);
    EXPECT_FALSE(w.e.playPaused());
    // With the 6 frames before the pause this makes 29, just short of the 30 that half a second
    // needs. The single frame that follows completes the waits.
    w.Frames(23);
    EXPECT_FALSE(w.delayed);
    EXPECT_FALSE(w.waited);
    w.Frames(1);
    EXPECT_TRUE(w.delayed);
    EXPECT_TRUE(w.waited);
    EXPECT_GT(w.busy.updates, before.updates);
    // The tween covers 10 units in one second, so half a second is 5. One frame moves it by about
    // 0.17, so the tolerance forgives being one frame off.
    EXPECT_NEAR(w.o.localPosition.x, 5, 0.2);
  }
}

// Each reason to pause is held separately. Regaining focus clears only its own hold, and play
// stays stopped until the ad's hold is cleared as well.
TEST(Pause, HoldsAddUpAndPlayResumesOnlyWhenAllAreOff) {
  Engine e;
  e.NotifyFocus(false);
  e.SetPauseHold(PauseHold::FullscreenAd, true);
  e.NotifyFocus(true);
  EXPECT_TRUE(e.playPaused()) << "the ad still covers the game";
  EXPECT_TRUE(e.pauseHeld(PauseHold::FullscreenAd));
  EXPECT_FALSE(e.pauseHeld(PauseHold::FocusLost));
  e.SetPauseHold(PauseHold::FullscreenAd, false);
  EXPECT_FALSE(e.playPaused());
}

TEST(Pause, PlatformTimersAndMainThreadWorkRunWhilePaused) {
  Engine e;
  GameObject& owner = e.CreateObject("service");
  GameObject& gone = e.CreateObject("gone");
  std::vector<std::string> ran;
  e.CallOnPlatformClock(owner, 0.5, [&] {
    ran.push_back("timer");
    // Made by a timer and already due: it runs in the same frame.
    e.CallOnPlatformClock(owner, 0, [&] { ran.push_back("follow-up"); });
  });
  // Would be due in the sixth frame, but its owner is destroyed first, so it must never run.
  e.CallOnPlatformClock(gone, 0.1, [&] { ran.push_back("gone"); });
  Destroy(&gone);
  e.NotifyFocus(false);
  MainThread().Post([&] { ran.push_back("posted"); });
  // The timer needs 30 frames of 1/60 s. After 29 only the posted work has run, and the next tick
  // runs the timer along with its follow-up.
  for (int i = 0; i < 29; ++i) e.Tick(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"posted"}));
  e.Tick(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"posted", "timer", "follow-up"}));
  EXPECT_EQ(e.time(), 0) << "no play happened";
}

TEST(Pause, APauseAskedForDuringAFrameStartsWithTheNextOne) {
  World w;
  w.busy.onUpdate = [&w] { w.e.SetPauseHold(PauseHold::FullscreenAd, true); };
  // Read before the frame that asks for the pause, which must still reach LateUpdate although
  // Update has already set the hold.
  const int lates = w.busy.lates;
  w.Frames(1);
  EXPECT_EQ(w.busy.lates, lates + 1) << "the frame that paused finishes";
  w.busy.onUpdate = nullptr;
  const int updates = w.busy.updates;
  w.Frames(5);
  EXPECT_EQ(w.busy.updates, updates);
}

TEST(Pause, SceneLoadAskedForBeforeThePauseHappensAndItsObjectsStartOnResume) {
  Engine e;
  Busy* made = nullptr;
  e.RegisterScene("Next", [&](Scene& s) { made = &s.CreateObject("n").AddComponent<Busy>(); });
  e.LoadSceneAsync("Next");
  e.NotifyFocus(false);
  // An asynchronous load needs two ticks, and paused ticks count. The new object exists by then
  // but has not started.
  e.Tick(kFrame);
  e.Tick(kFrame);
  ASSERT_EQ(e.activeScene()->name(), "Next");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->starts, 0);
  e.NotifyFocus(true);
  // The first tick after the pause both starts and updates the object.
  e.Tick(kFrame);
  EXPECT_EQ(made->starts, 1);
  EXPECT_EQ(made->updates, 1);
}

// Hears focus notifications; may answer one with another, as an ad shown
// on regaining focus takes the focus away again.
struct FocusEar : Component {
  MG_COMPONENT(FocusEar)
 public:
  std::vector<std::string>* heard = nullptr;
  bool loseOnGain = false;
  void OnApplicationFocus(bool focus) override {
    heard->push_back(gameObject().name + (focus ? ":gained" : ":lost"));
    // Calls back into NotifyFocus while the outer call is still going round. The answer is itself
    // a loss, so it triggers no further one and the exchange ends.
    if (focus && loseOnGain) Engine::Current().NotifyFocus(false);
  }
};

TEST(Pause, FocusAskedForDuringANotificationFollowsOnceEveryoneHeardIt) {
  Engine e;
  std::vector<std::string> heard;
  FocusEar& first = e.CreateObject("first").AddComponent<FocusEar>();
  first.heard = &heard;
  first.loseOnGain = true;
  e.CreateObject("second").AddComponent<FocusEar>().heard = &heard;
  e.AddFocusListener([&](bool f) { heard.push_back(f ? "listener:gained" : "listener:lost"); });
  e.NotifyFocus(false);
  // Drops the entries from the first loss, leaving only the round that starts with the gain.
  heard.clear();
  e.NotifyFocus(true);
  // The nested loss has to wait until both components and the listener have heard the gain.
  // Delivered at once, it would reach the second component before the gain did and leave it with
  // the wrong final state.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:gained", "second:gained", "listener:gained",
                                             "first:lost", "second:lost", "listener:lost"}));
  EXPECT_FALSE(e.hasFocus());
  EXPECT_TRUE(e.playPaused());
}

TEST(Pause, WhilePausedTheGamesButtonsGetNoTapsButThePlatformsCanvasDoes) {
  Engine e;
  int game = 0, platform = 0;
  e.RegisterScene("Board", [&](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeButton(canvas, "Game", "", "", {0, 0}, {200, 100}).SetOnClick("G", [&] { ++game; });
    GameObject& overlay = ui::MakeCanvas(s, "Overlay", 100);
    // This flag is what lets the overlay take taps during a pause. The game's canvas leaves it
    // unset.
    overlay.GetComponent<Canvas>()->inputWhilePaused = true;
    ui::MakeButton(overlay, "Platform", "", "", {0, 300}, {200, 100}).SetOnClick("P", [&] {
      ++platform;
    });
  });
  e.LoadSceneNow("Board");
  e.Tick(kFrame);
  // Press and release fall in separate ticks, so each is handled in a frame of its own.
  auto tap = [&](Vec2 at) {
    InputOf(e).PointerDown(at);
    e.Tick(kFrame);
    InputOf(e).PointerUp(at);
    e.Tick(kFrame);
  };
  // Screen points on a 720 x 1280 canvas whose origin is its centre: (0, 0) is (360, 640), and the
  // platform button at y = 300 is at 640 + 300 = 940.
  const Vec2 onGame{360, 640}, onPlatform{360, 940};
  e.NotifyFocus(false);
  tap(onGame);
  tap(onPlatform);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(platform, 1);
  e.NotifyFocus(true);
  // The same point now works, which shows that the earlier miss came from the pause and not from
  // the position.
  tap(onGame);
  EXPECT_EQ(game, 1);
}

}  // namespace
}  // namespace mg
