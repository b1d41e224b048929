#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Random.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "support/Frame.h"

namespace mg {
namespace {

// Logs through its own pointer, which is set only after AddComponent returns. Inside a scene
// builder Awake waits until the builder is done and is logged; outside one it runs at once, finds
// a null pointer and leaves no entry.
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
  e.Tick(test::kFrame);
  // Asking between two ticks changes nothing yet. The next tick still updates A and swaps scenes
  // at its end, which is why the log has a second a:Update before b:Awake, and b starts only in
  // the tick after that.
  e.LoadScene("B");
  EXPECT_EQ(e.activeScene()->name(), "A");
  e.Tick(test::kFrame);
  EXPECT_EQ(e.activeScene()->name(), "B");
  EXPECT_FALSE(a);
  EXPECT_EQ(e.persistentScene().Find("keeper"), &keeper);
  e.Tick(test::kFrame);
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
  // With false the local position is kept, so the parent's offset is added: 10 + 1 = 11. With
  // true, below, the world position is kept at 1 instead.
  GameObject& copy = Instantiate(tmpl, &parent, false);
  EXPECT_EQ(copy.name, "Chicken_2(Clone)");
  EXPECT_EQ(copy.localPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(copy.position(), (Vec3{11, 2, 0}));
  GameObject& kept = Instantiate(tmpl, &parent, true);
  EXPECT_EQ(kept.position(), (Vec3{1, 2, 0}));
}

Routine CountFrames(int* n) {
  for (;;) {
    // Counts before the first wait, so StartRoutine already brings the count to 1 without a tick.
    // The loop has no end of its own and stops only with its owner.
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
  // Thirty frames are half a second, well past the 0.1 s that the call and the tween would have
  // needed.
  for (int i = 0; i < 30; ++i) e.Tick(test::kFrame);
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

// One second holds 50 fixed steps of 0.02 s, whether it is cut into 60 frames or 30. The stalled
// frame is cut to 1/3 s, which fits 16 whole steps (16 x 0.02 = 0.32), and game time advances by
// the cut length too.
TEST(Engine, FixedStepsFollowGameTimeNotFrameRateAndLongFramesAreCapped) {
  Engine e;
  auto& c = e.CreateObject("c").AddComponent<FixedCounter>();
  for (int i = 0; i < 60; ++i) e.Tick(test::kFrame);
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
    // Spawns once only; otherwise every frame would add another object and more log entries.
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
  e.Tick(test::kFrame);
  // The object made in the first tick has had exactly one Update after the second, so it was not
  // updated in the frame that made it.
  e.Tick(test::kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update"}));
}

TEST(Engine, InactiveObjectsWakeWhenActivatedAndDestroyedOnesVanishFromFind) {
  Engine e;
  std::vector<std::string> log;
  e.RegisterScene("S", [&](Scene& s) {
    GameObject& hidden = s.CreateObject("hidden");
    // Switched off inside the builder, before anything wakes, so loading the scene leaves the
    // component asleep. Find still returns inactive objects.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>().log = &log;
  });
  e.LoadSceneNow("S");
  GameObject* hidden = e.activeScene()->Find("hidden");
  e.Tick(test::kFrame);
  EXPECT_TRUE(log.empty());
  // Awake runs inside this call and does not wait for a tick. Start would come with the next tick,
  // but the object is destroyed before that.
  hidden->SetActive(true);
  EXPECT_EQ(log, std::vector<std::string>{"hidden:Awake"});
  Destroy(hidden);
  EXPECT_EQ(e.activeScene()->Find("hidden"), nullptr);
  e.Tick(test::kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"hidden:Awake"});
}

// The frame keeps its list of components from one frame to the next: every kind of change
// to the hierarchy between two frames shows in the next frame's calls.
TEST(Engine, NextFrameFollowsEveryChangeOfTheHierarchy) {
  struct Case {
    const char* change;
    std::function<void(Scene&)> apply;
    std::vector<std::string> next;
  };
  auto find = [](Scene& s, const char* name) { return s.Find(name); };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&) {}, {"a:Update", "b:Update"}},
      {"an inactive object activated", [&](Scene& s) { find(s, "c")->SetActive(true); },
       {"c:Start", "a:Update", "b:Update", "c:Update"}},
      {"an object deactivated", [&](Scene& s) { find(s, "b")->SetActive(false); }, {"a:Update"}},
      {"an object moved under an inactive parent",
       [&](Scene& s) { find(s, "b")->SetParent(find(s, "p")); }, {"a:Update"}},
      {"the order of siblings changed", [&](Scene& s) { find(s, "b")->SetAsFirstSibling(); },
       {"b:Update", "a:Update"}},
      {"an object destroyed", [&](Scene& s) { Destroy(find(s, "a")); }, {"b:Update"}},
      {"an object created",
       [](Scene& s) { s.CreateObject("d").AddComponent<Recorder>(); },
       {"d:Start", "a:Update", "b:Update", "d:Update"}},
      {"a component added", [&](Scene& s) { find(s, "a")->AddComponent<Recorder>(); },
       {"a:Start", "a:Update", "a:Update", "b:Update"}},
      {"a copy made", [&](Scene& s) { Instantiate(*find(s, "b"), {}, 0, nullptr); },
       {"b(Clone):Start", "a:Update", "b:Update", "b(Clone):Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Engine e;
    std::vector<std::string> log;
    e.RegisterScene("S", [](Scene& s) {
      s.CreateObject("a").AddComponent<Recorder>();
      s.CreateObject("b").AddComponent<Recorder>();
      GameObject& hidden = s.CreateObject("c");
      hidden.SetActive(false);
      hidden.AddComponent<Recorder>();
      s.CreateObject("p").SetActive(false);
    });
    e.LoadSceneNow("S");
    e.Tick(test::kFrame);
    c.apply(*e.activeScene());
    e.ForEachObject([&](GameObject& o) {
      for (auto& comp : o.components())
        if (auto* r = dynamic_cast<Recorder*>(comp.get())) r->log = &log;
    });
    e.Tick(test::kFrame);
    EXPECT_EQ(log, c.next);
  }
}

TEST(Engine, AsyncLoadReplacesTheSceneAFrameLater) {
  Engine e;
  e.RegisterScene("A", [](Scene& s) { s.CreateObject("a"); });
  e.RegisterScene("B", [](Scene& s) { s.CreateObject("b"); });
  e.LoadSceneNow("A");
  // Takes one tick longer than LoadScene: after the first tick A is still active, and the second
  // brings B.
  e.LoadSceneAsync("B");
  e.Tick(test::kFrame);
  EXPECT_EQ(e.activeScene()->name(), "A");
  e.Tick(test::kFrame);
  EXPECT_EQ(e.activeScene()->name(), "B");
}

// Range(3, 6) gives 3, 4 or 5. A range whose end is equal to or below its start returns the start,
// so Range(5, 2) is 5. The fixed seed makes the draws repeatable.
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
  // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The result is not
  // wrapped back to 0.
  EXPECT_FLOAT_EQ(math::SlerpAngle(350.f, 10.f, 0.5f), 360.f);
  // a = atan2(dx, dy) about -z turns local +y towards (dx, dy).
  Vec2 up = math::Rotate({0, 1}, -std::atan2(1.f, 0.f) * math::kRad2Deg);
  EXPECT_NEAR(up.x, 1, 1e-6);
  EXPECT_NEAR(up.y, 0, 1e-6);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// An engine may end while newer ones live, so the current one cannot simply be restored from
// whoever was current before. Ending the middle and then the oldest leaves the third current, and
// ending that must skip the dead ones and return to the outer engine, which may be null.
TEST(Engine, CurrentEngineStaysRightWhenEnginesEndOutOfOrder) {
  Engine* outer = Engine::CurrentOrNull();
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  auto third = std::make_unique<Engine>();
  second.reset();
  EXPECT_EQ(Engine::CurrentOrNull(), third.get());
  first.reset();
  EXPECT_EQ(Engine::CurrentOrNull(), third.get());
  third.reset();
  EXPECT_EQ(Engine::CurrentOrNull(), outer);
}

// The log of every lifecycle call, shared by the components below.
std::vector<std::string>* lifecycleLog = nullptr;

// Uses the shared log rather than a member, so even an Awake that runs inside AddComponent is
// recorded.
struct Lifecycle : Component {
  MG_COMPONENT(Lifecycle)
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) {
    if (lifecycleLog) lifecycleLog->push_back(gameObject().name + ":" + what);
  }
};

// Installs its log for as long as it lives. Declare it before the Engine: it is then destroyed
// after it, and components that log while the engine shuts down still find the log.
struct LogScope {
  std::vector<std::string> log;
  LogScope() { lifecycleLog = &log; }
  ~LogScope() { lifecycleLog = nullptr; }
  size_t Count(const std::string& entry) const {
    return size_t(std::count(log.begin(), log.end(), entry));
  }
};

enum class OnDestroyDoes { DestroySelf, DestroyParent, AddSiblings, AddRoots };
enum class EndedBy { DestroyingIt, DestroyingItsParent, LoadingAnotherScene };

struct Reacting : Lifecycle {
  MG_COMPONENT(Reacting)
 public:
  OnDestroyDoes does = OnDestroyDoes::DestroySelf;
  void OnDestroy() override {
    // Noted before the reaction, so a second call would show up as a second entry even if the
    // reaction destroys more objects.
    Note("OnDestroy");
    GameObject* parent = gameObject().parent();
    switch (does) {
      case OnDestroyDoes::DestroySelf: Destroy(&gameObject()); break;
      case OnDestroyDoes::DestroyParent: Destroy(parent); break;
      case OnDestroyDoes::AddSiblings:
        // Grows the parent's children while that parent may itself be in the middle of being
        // destroyed.
        for (int i = 0; i < 16; ++i) CreateObject("sibling", parent).AddComponent<Lifecycle>();
        break;
      case OnDestroyDoes::AddRoots:
        for (int i = 0; i < 16; ++i) CreateObject("root").AddComponent<Lifecycle>();
        break;
    }
  }
};

TEST(Engine, OnDestroyRunsOnceWhateverItDoesToTheHierarchy) {
  struct Case {
    OnDestroyDoes does;
    EndedBy end;
  };
  const Case cases[] = {
      {OnDestroyDoes::DestroySelf, EndedBy::DestroyingIt},
      {OnDestroyDoes::DestroyParent, EndedBy::DestroyingIt},
      {OnDestroyDoes::DestroyParent, EndedBy::DestroyingItsParent},
      {OnDestroyDoes::AddSiblings, EndedBy::DestroyingItsParent},
      {OnDestroyDoes::AddRoots, EndedBy::LoadingAnotherScene},
      {OnDestroyDoes::DestroyParent, EndedBy::LoadingAnotherScene},
  };
  for (const Case& c : cases) {
    // The subtraction gives the case index only because c is a reference into the array.
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    LogScope log;
    Engine e;
    e.RegisterScene("Board", [&](Scene& s) {
      GameObject& board = s.CreateObject("board");
      board.AddComponent<Lifecycle>();
      s.CreateObject("first", &board).AddComponent<Reacting>().does = c.does;
      s.CreateObject("second", &board).AddComponent<Lifecycle>();
      s.CreateObject("other root").AddComponent<Lifecycle>();
    });
    e.RegisterScene("Empty", [](Scene&) {});
    e.LoadSceneNow("Board");
    e.Tick(test::kFrame);
    // A handle, because the board may be destroyed below and must then test false. The raw pointer
    // to the child is used only before anything is destroyed.
    Handle<GameObject> board(e.activeScene()->Find("board"));
    GameObject* first = board->Find("first");
    switch (c.end) {
      case EndedBy::DestroyingIt: Destroy(first); break;
      case EndedBy::DestroyingItsParent: Destroy(board.get()); break;
      case EndedBy::LoadingAnotherScene: e.LoadSceneNow("Empty"); break;
    }
    e.Tick(test::kFrame);
    EXPECT_EQ(log.Count("first:OnDestroy"), 1u);
    // At most once rather than exactly once: when the child only destroys itself, the board
    // survives and has no entry.
    EXPECT_LE(log.Count("board:OnDestroy"), 1u);
    EXPECT_LE(log.Count("second:OnDestroy"), 1u);
    if (c.end != EndedBy::DestroyingIt) {
      EXPECT_FALSE(board);
      // What OnDestroy added beside the dying objects goes with them.
      EXPECT_EQ(log.Count("sibling:Awake"), log.Count("sibling:OnDestroy"));
    }
  }
}

struct LoadsInUpdate : Component {
  MG_COMPONENT(LoadsInUpdate)
 public:
  bool loaded = false;
  // Appending to it after the scene change touches both the component and its heap buffer, so
  // freeing the object too early would show under a memory checker.
  std::string note = "a note long enough to live outside the small-string buffer";
  void Update() override {
    if (loaded) return;
    loaded = true;
    Engine::Current().LoadSceneNow("Second");
    // Still running after the call: this object must not be freed under it.
    note += " (the second scene is loaded)";
  }
};

TEST(Engine, LoadSceneNowFromAnUpdateReplacesTheSceneAtOnce) {
  LogScope log;
  Engine e;
  e.RegisterScene("First",
                  [](Scene& s) { s.CreateObject("loader").AddComponent<LoadsInUpdate>(); });
  e.RegisterScene("Second", [](Scene& s) { s.CreateObject("arrival").AddComponent<Lifecycle>(); });
  e.LoadSceneNow("First");
  // Must be empty after the tick: the component may finish its Update, but it no longer counts as
  // alive afterwards.
  Handle<LoadsInUpdate> loader(e.activeScene()->Find("loader")->GetComponent<LoadsInUpdate>());
  e.Tick(test::kFrame);
  EXPECT_FALSE(loader);
  EXPECT_EQ(e.activeScene()->name(), "Second");
  e.Tick(test::kFrame);
  EXPECT_EQ(log.log,
            (std::vector<std::string>{"arrival:Awake", "arrival:OnEnable", "arrival:Start"}));
}

// Adds to the object while it is being activated, either a component beside itself or a child
// below. The activation pass must neither miss the newcomer nor enable it twice.
struct AddsOnWake : Lifecycle {
  MG_COMPONENT(AddsOnWake)
 public:
  bool addChild = false;
  void Awake() override {
    Note("Awake");
    if (addChild)
      CreateObject("added", &gameObject()).AddComponent<Lifecycle>();
    else
      gameObject().AddComponent<Lifecycle>();
  }
};

TEST(Engine, WhatAwakeAddsDuringActivationIsEnabledOnce) {
  for (bool addChild : {false, true}) {
    SCOPED_TRACE(addChild ? "child object" : "component");
    LogScope log;
    Engine e;
    GameObject& o = e.CreateObject("host");
    // Inactive before the component is added, so that Awake waits until addChild has been set.
    o.SetActive(false);
    o.AddComponent<AddsOnWake>().addChild = addChild;
    o.SetActive(true);
    std::string added = addChild ? "added" : "host";
    EXPECT_EQ(log.Count(added + ":OnEnable"), addChild ? 1u : 2u);  // host's own two components
    EXPECT_EQ(log.Count(added + ":Awake"), addChild ? 1u : 2u);
  }
}

// The builder moves the object out of its scene before anything has woken. It must still wake
// along with that scene, and only once.
TEST(Engine, ObjectKeptAcrossLoadsByItsBuilderWakesWithTheScene) {
  LogScope log;
  Engine e;
  e.RegisterScene("S", [](Scene& s) {
    GameObject& keeper = s.CreateObject("keeper");
    keeper.AddComponent<Lifecycle>();
    DontDestroyOnLoad(&keeper);
  });
  e.LoadSceneNow("S");
  EXPECT_EQ(log.log, (std::vector<std::string>{"keeper:Awake", "keeper:OnEnable"}));
  EXPECT_NE(e.persistentScene().Find("keeper"), nullptr);
}

TEST(Engine, MovingUnderAnInactiveOrActiveParentDisablesOrWakes) {
  LogScope log;
  Engine e;
  GameObject& shelf = e.CreateObject("shelf");
  shelf.SetActive(false);
  GameObject& board = e.CreateObject("board");
  GameObject& stored = e.CreateObject("stored", &shelf);
  stored.AddComponent<Lifecycle>();
  GameObject& piece = e.CreateObject("piece", &board);
  piece.AddComponent<Lifecycle>();
  // Drops the entries that the piece made on creation. The stored object has made none, as its
  // parent is inactive.
  log.log.clear();

  stored.SetParent(&board, false);
  piece.SetParent(&shelf, false);
  EXPECT_EQ(log.log,
            (std::vector<std::string>{"stored:Awake", "stored:OnEnable", "piece:OnDisable"}));
  // Waking happens once in a component's life, so coming back brings only OnEnable. The stored
  // object had never been awake and got both calls on its move.
  piece.SetParent(&board, false);
  EXPECT_EQ(log.log, (std::vector<std::string>{"stored:Awake", "stored:OnEnable", "piece:OnDisable",
                                               "piece:OnEnable"}));
}

TEST(Engine, CopyPlacedUnderAnInactiveParentWakesWhenTheParentIsActivated) {
  LogScope log;
  Engine e;
  GameObject& pool = e.CreateObject("pool");
  pool.SetActive(false);
  GameObject& effect = e.CreateObject("effect");
  effect.AddComponent<Lifecycle>();
  // Forgets the calls of the original, which is active. The copy must stay silent until its pool
  // is switched on.
  log.log.clear();
  Instantiate(effect, &pool, false);
  EXPECT_TRUE(log.log.empty());
  pool.SetActive(true);
  EXPECT_EQ(log.log, (std::vector<std::string>{"effect(Clone):Awake", "effect(Clone):OnEnable"}));
}

TEST(Random, FloatRangeNeverPassesItsUpperEnd) {
  // With seed 1 the draw after these comes out as exactly 1 in [0, 1].
  constexpr unsigned long long kDrawsBeforeTheTopValue = 517518;
  const float ranges[][2] = {{0.3f, 0.9f}, {-5.5f, 0.15f}, {0.1f, 0.7f}, {2.f, 2.f}};
  for (auto& r : ranges) {
    // Seeded again for each range because every draw moves the generator on. The draw that yields
    // exactly 1 is the critical one: computing low + (high - low) * 1 in float can round to just
    // above high, so the result has to be held to the upper end.
    Random::Seed(1);
    Random::Generator().discard(kDrawsBeforeTheTopValue);
    EXPECT_EQ(Random::Range(r[0], r[1]), r[1]) << r[0] << ", " << r[1];
  }
  Random::Seed(1);
  Random::Generator().discard(kDrawsBeforeTheTopValue);
  EXPECT_EQ(Random::Value(), 1.f);
}

// A system of the test's own, in the slot kept for one.
struct DelayProbe : EngineSystem {
  static constexpr SystemSlot kSlot = SystemSlot::Extra;
  std::vector<std::string>* log = nullptr;
  void OnDelayedCalls(double) override {
    if (log) log->push_back("probe");
  }
};

// Systems run in slot order, whichever a run made first: the probe, made before
// the tweens, still runs after them.
TEST(Engine, SystemsRunInSlotOrderNotInTheOrderTheyWereMade) {
  Engine e;
  std::vector<std::string> log;
  e.System<DelayProbe>().log = &log;
  ASSERT_EQ(e.FindSystem<TweenSystem>(), nullptr);
  GameObject& owner = e.CreateObject("Owner");
  Tween::DelayedCall(owner, 0.f, [&log] { log.push_back("delayed call"); });
  e.Tick(test::kFrame);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "delayed call");
  EXPECT_EQ(log[1], "probe");
  EXPECT_EQ(e.FindSystem<DelayProbe>(), &e.System<DelayProbe>());
}

// Another type in a taken slot would be read as the wrong type: the run ends instead.
struct OtherProbe : EngineSystem {
  static constexpr SystemSlot kSlot = SystemSlot::Extra;
};

TEST(EngineDeathTest, TwoSystemsInOneSlotEndTheRun) {
  EXPECT_DEATH(
      {
        Engine e;
        e.System<DelayProbe>();
        e.System<OtherProbe>();
      },
      "two systems name the system slot");
}

}  // namespace
}  // namespace mg
