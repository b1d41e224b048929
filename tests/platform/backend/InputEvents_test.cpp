/*
 * Sends hand-made SDL events to InputEvents and checks what reaches the engine: pointer and
 * back-key state, focus notices and pause holds. Small builders fill in the events, and
 * Fixture::Send applies them with a fixed 800 x 600 window and its letterbox. The returned bool
 * says whether the run goes on. Flags that end in ThisFrame stay set until OnFrameEnd, so a test
 * that sends several presses calls it to begin a new frame.
 */
#include "platform/backend/sdl/InputEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/Frame.h"

namespace mg::backend {
namespace {

// Any id will do as long as events and Send agree; kWindow + 1 stands for a foreign window.
constexpr Uint32 kWindow = 7;

// SDL_Event is a union, and motion and button events are laid out differently, so the member that
// matches the type has to be filled. `button` has no effect on a motion event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion = {type, 0, kWindow, which, 0, x, y, 0, 0};
  } else {
    e.button.type = type;
    e.button.windowID = kWindow;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Finger positions are fractions of the window: (0.5, 0.5) is the point (400, 300) of 800 x 600.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.windowID = kWindow;
  return e;
}

// `repeat` marks the extra key-down events that a held key produces.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.key.type = type;
  e.key.windowID = kWindow;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  return e;
}

// Window events have two levels: the common type, and the `event` code that says what happened.
SDL_Event Window(Uint8 event, Uint32 window = kWindow) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = event;
  return e;
}

// 800 x 600 window: the canvas is 337.5 x 600 at x = 231.25.
struct Fixture {
  Engine engine;
  InputEvents events;
  // The scale is the smaller of 800 / 720 and 600 / 1280, which is 0.46875.
  Letterbox box = FitCanvas(800, 600);
  std::vector<bool> focus;
  // The listener holds `this`, so a Fixture must stay where it was built.
  Fixture() {
    engine.AddFocusListener([this](bool f) { focus.push_back(f); });
  }
  bool Send(const SDL_Event& e) { return events.Apply(e, engine, box, {800, 600}, kWindow); }
};

TEST(InputEvents, MouseAndPrimaryFingerBecomeCanvasPointer) {
  Fixture f;
  InputState& in = InputOf(f.engine);
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 300));
  EXPECT_TRUE(in.pointerPressedThisFrame);
  // (400 - 231.25) / 0.46875 = 360 and 300 / 0.46875 = 640, the middle of the canvas.
  EXPECT_NEAR(in.pointer.x, 360, 1e-3);
  EXPECT_NEAR(in.pointer.y, 640, 1e-3);
  f.Send(Mouse(SDL_MOUSEMOTION, 231, 0));
  // A quarter pixel left of the canvas gives -0.25 / 0.46875. Positions in the bars are passed on
  // and not clamped to the edge.
  EXPECT_NEAR(in.pointer.x, -0.5333, 1e-3);
  f.Send(Mouse(SDL_MOUSEBUTTONUP, 568, 600));
  EXPECT_TRUE(in.pointerReleasedThisFrame);
  EXPECT_FALSE(in.pointerHeld);
  // Clears the press and release flags, so the ignored events below start from false.
  in.OnFrameEnd();

  struct Ignored {
    const char* what;
    SDL_Event event;
  };
  // SDL can send a touch a second time as a mouse event, marked SDL_TOUCH_MOUSEID; taking both
  // would press twice.
  const Ignored ignored[] = {
      {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_RIGHT)},
      {"mouse copy of a touch",
       Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
      {"repeated Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE, true)},
      {"other key", Key(SDL_KEYUP, SDLK_a)},
      {"other window",
       [] {
         SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
         e.button.windowID = kWindow + 1;
         return e;
       }()},
  };
  for (const auto& i : ignored) {
    SCOPED_TRACE(i.what);
    // An ignored event still returns true, because false would end the run.
    EXPECT_TRUE(f.Send(i.event));
    EXPECT_FALSE(in.pointerPressedThisFrame || in.backPressedThisFrame || in.backReleasedThisFrame);
  }

  // Fingers: the first one down is the pointer until it lifts; others are ignored.
  f.Send(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
  EXPECT_TRUE(in.pointerHeld);
  EXPECT_NEAR(in.pointer.x, 360, 1e-3);
  // Taken as the pointer, this finger would move x to about 1043, so 360 shows that it was left
  // out.
  f.Send(Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f));
  f.Send(Finger(SDL_FINGERUP, 12, 0.9f, 0.9f));
  EXPECT_TRUE(in.pointerHeld);
  EXPECT_NEAR(in.pointer.x, 360, 1e-3);
  f.Send(Finger(SDL_FINGERMOTION, 11, 0.25f, 0.5f));
  // 0.25 x 800 is 200, which lies in the left bar at about -66.7.
  EXPECT_NEAR(in.pointer.x, (200 - 231.25f) / 0.46875f, 1e-2);
  f.Send(Finger(SDL_FINGERUP, 11, 0.25f, 0.5f));
  EXPECT_FALSE(in.pointerHeld);
  in.OnFrameEnd();
  f.Send(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.25f));  // a new primary finger
  EXPECT_TRUE(in.pointerPressedThisFrame);
  EXPECT_NEAR(in.pointer.y, 320, 1e-3);
}

TEST(InputEvents, BackKeysPressAndRelease) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    // A fresh fixture for each key, so flags left by the first cannot satisfy the second.
    Fixture f;
    InputState& in = InputOf(f.engine);
    f.Send(Key(SDL_KEYDOWN, key));
    EXPECT_TRUE(in.backPressedThisFrame);
    EXPECT_FALSE(in.backReleasedThisFrame);
    f.Send(Key(SDL_KEYUP, key));
    EXPECT_TRUE(in.backReleasedThisFrame);
  }
}

TEST(InputEvents, FocusIsReportedOnlyWhenItChanges) {
  Fixture f;
  // The engine starts with focus, so the first gain reports nothing. The second loss is a repeat,
  // and SHOWN says nothing about focus.
  const Uint8 sequence[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                            SDL_WINDOWEVENT_FOCUS_LOST,   SDL_WINDOWEVENT_SHOWN,
                            SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED};
  for (Uint8 e : sequence) f.Send(Window(e));
  f.Send(Window(SDL_WINDOWEVENT_FOCUS_LOST, kWindow + 1));  // another window
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  f.Send(background);
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  f.Send(foreground);
  // The window's loss and gain give the first pair, going to the background and coming back the
  // second; the foreign window adds nothing.
  EXPECT_EQ(f.focus, (std::vector<bool>{false, true, false, true}));
}

// A minimised or hidden window pauses play until it is back; the game hears
// of focus changes only, as before.
TEST(InputEvents, AMinimisedOrHiddenWindowPausesPlayUntilItIsBack) {
  // One window event and the pause state expected right after it.
  struct Step {
    Uint8 event;
    Uint32 window;
    bool away;  // WindowAway held afterwards
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"minimised, restored",
       {{SDL_WINDOWEVENT_MINIMIZED, kWindow, true}, {SDL_WINDOWEVENT_RESTORED, kWindow, false}}},
      {"minimised, maximised",
       {{SDL_WINDOWEVENT_MINIMIZED, kWindow, true}, {SDL_WINDOWEVENT_MAXIMIZED, kWindow, false}}},
      {"hidden, shown",
       {{SDL_WINDOWEVENT_HIDDEN, kWindow, true}, {SDL_WINDOWEVENT_SHOWN, kWindow, false}}},
      {"hidden and minimised: both must end",
       {{SDL_WINDOWEVENT_HIDDEN, kWindow, true},
        {SDL_WINDOWEVENT_MINIMIZED, kWindow, true},
        {SDL_WINDOWEVENT_SHOWN, kWindow, true},
        {SDL_WINDOWEVENT_RESTORED, kWindow, false}}},
      {"another window's",
       {{SDL_WINDOWEVENT_MINIMIZED, kWindow + 1, false},
        {SDL_WINDOWEVENT_HIDDEN, kWindow + 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, since a hold left over would spoil the next one.
    Fixture f;
    for (const Step& s : c.steps) {
      f.Send(Window(s.event, s.window));
      // The hold is one cause of a pause and playPaused the overall result; nothing else pauses
      // here, so they agree. When hidden and minimised, SHOWN ends only one of the two, so the
      // hold stays until RESTORED.
      EXPECT_EQ(f.engine.pauseHeld(PauseHold::WindowAway), s.away) << int(s.event);
      EXPECT_EQ(f.engine.playPaused(), s.away);
    }
    EXPECT_TRUE(f.focus.empty()) << "no focus notification of its own";
  }
  // Focus lost while minimised: play resumes only once both are over.
  Fixture f;
  f.Send(Window(SDL_WINDOWEVENT_MINIMIZED));
  f.Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  f.Send(Window(SDL_WINDOWEVENT_RESTORED));
  // The window is back, but the lost focus alone still keeps play paused.
  EXPECT_TRUE(f.engine.playPaused());
  f.Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(f.engine.playPaused());
  EXPECT_EQ(f.focus, (std::vector<bool>{false, true}));
}

// Left through an ad while the window keeps the desktop's focus, the player
// comes back with the next press in the window; the press itself taps nothing.
TEST(InputEvents, APressInTheWindowBringsTheApplicationBackFromAnAd) {
  struct Case {
    const char* name;
    SDL_Event press;
    bool underFullscreenAd;
    bool comesBack;
  } cases[] = {
      {"left button", Mouse(SDL_MOUSEBUTTONDOWN, 400, 300), false, true},
      {"finger", Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), false, true},
      {"Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), false, true},
      {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_RIGHT), false, false},
      {"left button on a full-screen ad", Mouse(SDL_MOUSEBUTTONDOWN, 400, 300), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Tells the engine directly, with no window event, as when the player leaves while the window
    // keeps its focus. This records the first `false` in the list.
    f.engine.NotifyFocus(false);
    // With this hold set, a press must leave the focus as it is.
    if (c.underFullscreenAd) f.engine.SetPauseHold(PauseHold::FullscreenAd, true);
    f.Send(c.press);
    InputState& in = InputOf(f.engine);
    EXPECT_EQ(f.engine.hasFocus(), c.comesBack);
    EXPECT_EQ(f.focus, c.comesBack ? (std::vector<bool>{false, true}) : std::vector<bool>{false});
    // The press that brings the player back is used up by it and must not reach the game as a tap
    // or a back key.
    if (c.comesBack) {
      EXPECT_FALSE(in.pointerPressedThisFrame || in.backPressedThisFrame);
    }
  }
  // With focus, a press is only a press.
  Fixture f;
  f.Send(Mouse(SDL_MOUSEBUTTONDOWN, 400, 300));
  EXPECT_TRUE(f.focus.empty());
  EXPECT_TRUE(InputOf(f.engine).pointerPressedThisFrame);
}

// Both the window's close button and SDL's general quit return false; closing another window
// leaves the run going.
TEST(InputEvents, ClosingTheWindowEndsTheRun) {
  Fixture f;
  EXPECT_FALSE(f.Send(Window(SDL_WINDOWEVENT_CLOSE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(f.Send(quit));
  EXPECT_TRUE(f.Send(Window(SDL_WINDOWEVENT_CLOSE, kWindow + 1)));
}

}  // namespace
}  // namespace mg::backend
