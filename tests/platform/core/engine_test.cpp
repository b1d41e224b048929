#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

namespace mg {
namespace {

struct Recorder : Component {
  MG_COMPONENT(Recorder)
 public:
  std::vector<std::string>* log = nullptr;
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void Note(const char* what) {
    if (log) log->push_back(gameObject().name + ":" + what);
  }
};

TEST(Engine, SceneLoadRequestedDuringFrameTakesEffectAtItsEnd) {
  Engine e;
  std::vector<std::string> log;
  e.RegisterScene("A", [&](Scene& s) { s.CreateObject("a").AddComponent<Recorder>().log = &log; });
  e.RegisterScene("B", [&](Scene& s) { s.CreateObject("b").AddComponent<Recorder>().log = &log; });
  e.LoadSceneNow("A");
  GameObject& keeper = e.CreateObject("keeper");
  e.DontDestroyOnLoad(&keeper);
  Handle<GameObject> a(e.activeScene()->Find("a"));
  e.Tick(1 / 60.0);
  e.LoadScene("B");
  EXPECT_EQ(e.activeScene()->name(), "A");
  e.Tick(1 / 60.0);
  EXPECT_EQ(e.activeScene()->name(), "B");
  EXPECT_FALSE(a);
  EXPECT_EQ(e.persistentScene().Find("keeper"), &keeper);
  e.Tick(1 / 60.0);
  std::vector<std::string> expected{"a:Awake", "a:Start", "a:Update", "a:Update",
                                    "b:Awake", "b:Start", "b:Update"};
  EXPECT_EQ(log, expected);
}

TEST(Engine, CopyOfTemplateIsNamedWithCloneSuffix) {
  Engine e;
  GameObject& parent = e.CreateObject("Board");
  parent.localPosition = {10, 0, 0};
  GameObject& tmpl = e.CreateObject("Chicken_2");
  tmpl.localPosition = {1, 2, 0};
  GameObject& copy = Instantiate(tmpl, &parent, false);
  EXPECT_EQ(copy.name, "Chicken_2(Clone)");
  EXPECT_EQ(copy.localPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(copy.position(), (Vec3{11, 2, 0}));
  GameObject& kept = Instantiate(tmpl, &parent, true);
  EXPECT_EQ(kept.position(), (Vec3{1, 2, 0}));
}

Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}

TEST(Engine, TimersBoundToDestroyedObjectNeverRun) {
  Engine e;
  GameObject& o = e.CreateObject("o");
  bool called = false, tweenDone = false;
  int frames = 0;
  Tween::DelayedCall(o, 0.1f, [&] { called = true; });
  Tween::MoveLocal(o, {5, 0, 0}, 0.1f).OnComplete([&] { tweenDone = true; });
  StartRoutine(o, CountFrames(&frames));
  EXPECT_EQ(frames, 1);
  Destroy(&o);
  for (int i = 0; i < 30; ++i) e.Tick(1 / 60.0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(tweenDone);
  EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

struct FixedCounter : Component {
  MG_COMPONENT(FixedCounter)
 public:
  int fixed = 0, updates = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

TEST(Engine, FixedStepsFollowGameTimeNotFrameRateAndLongFramesAreCapped) {
  Engine e;
  auto& c = e.CreateObject("c").AddComponent<FixedCounter>();
  for (int i = 0; i < 60; ++i) e.Tick(1 / 60.0);
  EXPECT_EQ(c.fixed, 50);
  for (int i = 0; i < 30; ++i) e.Tick(1 / 30.0);
  EXPECT_EQ(c.fixed, 100);
  e.Tick(5.0);  // a stalled frame counts as 1/3 s
  EXPECT_EQ(c.fixed, 116);
  EXPECT_NEAR(e.time(), 2.0 + 1 / 3.0, 1e-9);
}

struct Spawner : Component {
  MG_COMPONENT(Spawner)
 public:
  std::vector<std::string>* log = nullptr;
  void Update() override {
    if (spawned) return;
    spawned = true;
    auto& r = CreateObject("late").AddComponent<Recorder>();
    r.log = log;
  }
  bool spawned = false;
};

TEST(Engine, ObjectMadeDuringAFrameStartsBeforeItsFirstUpdate) {
  Engine e;
  std::vector<std::string> log;
  e.CreateObject("spawner").AddComponent<Spawner>().log = &log;
  // Awake of a component added outside a builder runs at once; the log is set after it.
  e.Tick(1 / 60.0);
  e.Tick(1 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update"}));
}

TEST(Engine, InactiveObjectsWakeWhenActivatedAndDestroyedOnesVanishFromFind) {
  Engine e;
  std::vector<std::string> log;
  e.RegisterScene("S", [&](Scene& s) {
    GameObject& hidden = s.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>().log = &log;
  });
  e.LoadSceneNow("S");
  GameObject* hidden = e.activeScene()->Find("hidden");
  e.Tick(1 / 60.0);
  EXPECT_TRUE(log.empty());
  hidden->SetActive(true);
  EXPECT_EQ(log, std::vector<std::string>{"hidden:Awake"});
  Destroy(hidden);
  EXPECT_EQ(e.activeScene()->Find("hidden"), nullptr);
  e.Tick(1 / 60.0);
  EXPECT_EQ(log, std::vector<std::string>{"hidden:Awake"});
}

TEST(Engine, AsyncLoadReplacesTheSceneAFrameLater) {
  Engine e;
  e.RegisterScene("A", [](Scene& s) { s.CreateObject("a"); });
  e.RegisterScene("B", [](Scene& s) { s.CreateObject("b"); });
  e.LoadSceneNow("A");
  e.LoadSceneAsync("B");
  e.Tick(1 / 60.0);
  EXPECT_EQ(e.activeScene()->name(), "A");
  e.Tick(1 / 60.0);
  EXPECT_EQ(e.activeScene()->name(), "B");
}

TEST(Random, IntegerRangeExcludesItsEndAndEmptyRangeGivesItsStart) {
  Random::Seed(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
}

TEST(Math, InterpolationClampsItsFactorAndSlerpTakesTheShortArc) {
  EXPECT_FLOAT_EQ(math::Lerp(0.f, 10.f, 1.5f), 10.f);
  EXPECT_FLOAT_EQ(math::Lerp(0.f, 10.f, -1.f), 0.f);
  EXPECT_FLOAT_EQ(math::SlerpAngle(350.f, 10.f, 0.5f), 360.f);
  // a = atan2(dx, dy) about -z turns local +y towards (dx, dy).
  Vec2 up = math::Rotate({0, 1}, -std::atan2(1.f, 0.f) * math::kRad2Deg);
  EXPECT_NEAR(up.x, 1, 1e-6);
  EXPECT_NEAR(up.y, 0, 1e-6);
}

}  // namespace
}  // namespace mg
