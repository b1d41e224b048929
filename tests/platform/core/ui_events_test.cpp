/*
 * Checks which pointer sequences count as a click and that a click handler may replace itself.
 * ClickBoard builds a scene with two buttons, and its Press and Release each pass one pointer
 * change to the engine and run a frame to have it handled. The tests change the scene between the
 * two calls and then compare the click counters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "support/Frame.h"

namespace mg {
namespace {

// Canvas points: the canvas centre is (360, 640).
constexpr Vec2 kOnA{360, 640};
// Button B sits 300 below the centre, hence 640 + 300.
constexpr Vec2 kOnB{360, 940};

// The scene builder and the click handlers capture this, so a board must stay at the address where
// it was built.
struct ClickBoard {
  Engine e;
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;

  ClickBoard() {
    e.RegisterScene("Board", [this](Scene& s) {
      GameObject& canvas = ui::MakeCanvas(s);
      a = &ui::MakeButton(canvas, "A", "", "A", {0, 0}, {200, 100});
      b = &ui::MakeButton(canvas, "B", "", "B", {0, 300}, {200, 100});
      a->SetOnClick("A", [this] { ++clicksA; });
      b->SetOnClick("B", [this] { ++clicksB; });
    });
    // Loading the scene runs the builder above, which sets a and b; until then both are null.
    e.LoadSceneNow("Board");
    e.Tick(test::kFrame);
  }
  void Press(Vec2 at) {
    InputOf(e).PointerDown(at);
    e.Tick(test::kFrame);
  }
  void Release(Vec2 at) {
    InputOf(e).PointerUp(at);
    e.Tick(test::kFrame);
  }
};

TEST(UiEvents, AClickNeedsPressAndReleaseOnTheSameLiveButton) {
  struct Case {
    const char* name;
    Vec2 release;
    // Runs while the button is held down, after the press frame and before the release frame.
    void (*between)(ClickBoard&);
    int clicksA, clicksB;
  };
  const Case cases[] = {
      {"same button", kOnA, [](ClickBoard&) {}, 1, 0},
      {"released on another button", kOnB, [](ClickBoard&) {}, 0, 0},
      {"made not interactable while held", kOnA, [](ClickBoard& c) { c.a->interactable = false; },
       0, 0},
      {"covered by an image while held", kOnA,
       [](ClickBoard& c) {
         // The image has the full canvas size, 720 by 1280, and is made after the buttons, so it
         // lies over A when the pointer is released there.
         ui::MakeImage(*c.e.activeScene()->Find("Canvas"), "Cover", "", {0, 0}, {720, 1280});
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickBoard board;
    board.Press(kOnA);
    c.between(board);
    board.Release(c.release);
    EXPECT_EQ(board.clicksA, c.clicksA);
    EXPECT_EQ(board.clicksB, c.clicksB);
  }
}

TEST(UiEvents, AClickMaySetTheButtonsNextClick) {
  ClickBoard board;
  std::string calls;
  // Captures big enough that the operation lives on the heap.
  std::string first(64, '1'), second(64, '2');
  // The handler replaces itself and then still reads its own capture, first. That works only if
  // the running operation is kept alive until it returns.
  board.a->SetOnClick("First", [&board, &calls, first, second] {
    board.a->SetOnClick("Second", [&calls, second] { calls += second.substr(0, 1); });
    calls += first.substr(0, 1);
  });
  for (int i = 0; i < 2; ++i) {
    board.Press(kOnA);
    board.Release(kOnA);
  }
  // The first click adds "1" and installs the second handler, which adds "2" on the next click.
  EXPECT_EQ(calls, "12");
  EXPECT_EQ(board.a->onClickName, "Second");
}

}  // namespace
}  // namespace mg
