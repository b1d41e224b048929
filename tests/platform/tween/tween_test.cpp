/*
 * Drives tweens and routines by ticking an engine by hand, so time advances only by the frames a
 * test asks for and no test sleeps. Thirty frames make half a second, from which the tick counts
 * follow. Each test builds its own engine, and the tweens and routines belong to an object created
 * in it. Stopping and completing are tested as closely as normal running, because callbacks may
 * start or kill tweens while the system is updating them.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "support/Frame.h"

namespace mg {
namespace {

// Penner's closed forms, written independently of the implementation.
double Penner(Ease e, double t) {
  const double s = 1.70158;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4);
    // At t = 0.75 this gives 0.0625 * (2.70158 * -0.25 + 1.70158) + 1, about 1.064, which is the
    // overshoot the easing test looks for.
    case Ease::OutBack: return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1;
    // NAN is near nothing, so an easing tested without a formula here fails instead of passing.
    default: return NAN;
  }
}

TEST(Easing, MatchesPennersFormulasAtQuarterPoints) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::InOutQuart, Ease::OutBack}) {
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      EXPECT_NEAR(Evaluate(e, float(t)), Penner(e, t), 1e-5) << EaseName(e) << " at " << t;
    }
  }
  // easeOutBack overshoots past the end before settling.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.75f), 1.0f);
}

TEST(Tween, DefaultEasingIsOutQuadAndCallbackRunsOnceAtTheEnd) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  int done = 0;
  Tween::MoveLocalX(o, 100, 1.0f).OnComplete([&] { ++done; });
  for (int i = 0; i < 30; ++i) e.Tick(test::kFrame);
  // OutQuad at 0.5 is 0.75, so x is near 75; a linear tween would be at 50.
  EXPECT_NEAR(o.localPosition.x, 100 * Penner(Ease::OutQuad, 0.5), 1e-2);
  // Runs ten frames past the end, so that a callback firing again would be counted.
  for (int i = 0; i < 40; ++i) e.Tick(test::kFrame);
  EXPECT_FLOAT_EQ(o.localPosition.x, 100);
  EXPECT_EQ(done, 1);
}

TEST(Tween, CompleteJumpsToTheEndWithoutCallbacks) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  bool called = false;
  Tween::Scale(o, 2.0f, 1.0f).SetEase(Ease::OutBack).OnComplete([&] { called = true; });
  e.Tick(0.1);
  Tween::Complete(o);
  EXPECT_EQ(o.localScale, (Vec3{2, 2, 2}));
  // Outlasts the original second, to catch a callback that was only postponed.
  for (int i = 0; i < 70; ++i) e.Tick(test::kFrame);
  EXPECT_FALSE(called);
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST(Tween, DelayedCallRunsInTheFirstFrameAfterItsTime) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  double firedAt = -1;
  Tween::DelayedCall(o, 0.5f, [&] { firedAt = e.time(); });
  int frames = 0;
  // The frame limit ends the loop if the call never fires.
  while (firedAt < 0 && frames < 100) {
    e.Tick(test::kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_NEAR(firedAt, 0.5, 1e-6);
}

// The coroutine keeps only the pointers, so the log and the gate must outlive it.
Routine Sequence(std::vector<std::string>* log, bool* gate) {
  log->push_back("start");
  co_await WaitForSeconds{0.25f};
  log->push_back("after wait");
  co_await WaitUntil{[gate] { return *gate; }};
  log->push_back("after gate");
  co_await NextFrame{};
  log->push_back("end");
}

Routine Outer(std::vector<std::string>* log, bool* gate) {
  co_await Sequence(log, gate);
  log->push_back("outer done");
}

TEST(Routine, WaitsForTimeConditionFrameAndNestedRoutines) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  std::vector<std::string> log;
  bool gate = false;
  StartRoutine(o, Outer(&log, &gate));
  // StartRoutine runs the body at once, through the nested routine, up to its first wait.
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  // Twenty frames are a third of a second: past the 0.25 wait, with the gate still closed.
  for (int i = 0; i < 20; ++i) e.Tick(test::kFrame);
  EXPECT_EQ(log.back(), "after wait");
  gate = true;
  e.Tick(test::kFrame);
  EXPECT_EQ(log.back(), "after gate");
  e.Tick(test::kFrame);
  e.Tick(test::kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "after wait", "after gate", "end", "outer done"}));
  EXPECT_EQ(e.System<RoutineSystem>().size(), 0u);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

Routine CountForever(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

// The inner routine never finishes, so it goes on counting if only the outer one is stopped.
Routine AwaitCounting(int* n) { co_await CountForever(n); }

TEST(Routine, StoppingARoutineStopsTheRoutineItAwaits) {
  for (bool byOwner : {false, true}) {
    SCOPED_TRACE(byOwner ? "StopAllRoutines" : "StopRoutine");
    Engine e;
    GameObject& o = e.CreateObject("o");
    int counted = 0;
    RoutineId id = StartRoutine(o, AwaitCounting(&counted));
    e.Tick(test::kFrame);
    if (byOwner)
      StopAllRoutines(o);
    else
      StopRoutine(id);
    // Taken after the stop, so the test does not depend on how often the counter ran before.
    int atStop = counted;
    for (int i = 0; i < 5; ++i) e.Tick(test::kFrame);
    EXPECT_EQ(counted, atStop);
    EXPECT_EQ(e.System<RoutineSystem>().size(), 0u);
  }
}

TEST(Tween, CompleteLeavesTweensStartedByCompletedUpdatesRunning) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  // Several, so that the tweens they start outgrow the tween list's storage.
  for (int i = 0; i < 4; ++i)
    Tween::Value(o, 0, 1, 1.0f, [&o](float v) {
      // Complete delivers the final value 1, so this adds a tween while Complete is still working
      // through the list. The new tweens must be left to run their half second.
      if (v >= 1) Tween::MoveLocalX(o, 50, 0.5f).SetEase(Ease::Linear);
    });
  Tween::Complete(o);
  EXPECT_TRUE(Tween::IsTweening(o));
  for (int i = 0; i < 40; ++i) e.Tick(test::kFrame);
  EXPECT_FLOAT_EQ(o.localPosition.x, 50);
}

TEST(Tween, TweenKilledByItsOwnLastUpdateSkipsItsCallback) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  bool called = false;
  Tweener t;
  // The lambda refers to t, which is assigned only when the whole chain returns. That is in time,
  // as the value reaches 1 in a later tick. Kill then arrives in the very update that ends the
  // tween, before its completion callback would run.
  t = Tween::Value(o, 0, 1, 0.1f, [&t](float v) {
        if (v >= 1) t.Kill();
      }).OnComplete([&] { called = true; });
  for (int i = 0; i < 20; ++i) e.Tick(test::kFrame);
  EXPECT_FALSE(called);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace mg
