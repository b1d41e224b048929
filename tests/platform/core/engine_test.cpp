#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace mg {
namespace {

struct Recorder : Component {
  MG_COMPONENT(Recorder)
 public:
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back(gameObject().name + ":Awake"); }
  void Start() override { log->push_back(gameObject().name + ":Start"); }
  void Update() override { log->push_back(gameObject().name + ":Update"); }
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
