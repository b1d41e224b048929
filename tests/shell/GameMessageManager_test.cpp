/*
 * Drives the popup stack with fake popups that write each call they get into one shared log, with
 * the time for shows and hides. Tests show and hide popups, let frames of 1/100 s pass and compare
 * the whole log, which checks order and delay together. The delays follow from the 0.3 s that
 * OnHide returns: a popup that replaces, covers or returns from under another waits half of it,
 * while one passed to HideAllPopup waits all of it.
 */
#include "shell/GameMessageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ShellTestKit.h"

namespace mg {
namespace {

// Records when the stack shows and hides it; reports 0.3 s like the result popups.
class FakePopup : public Component, public IPopupController {
  MG_COMPONENT(FakePopup)
 public:
  // MakePopup sets this before the popup is used, because each callback writes through it.
  std::vector<std::string>* log = nullptr;
  // The answer OnBack gives: true keeps the popup open, false makes the manager hide it.
  bool handlesBack = true;
  float OnShow() override {
    log->push_back(gameObject().name + " show @" + Stamp());
    return 0.3f;
  }
  float OnHide() override {
    log->push_back(gameObject().name + " hide @" + Stamp());
    return 0.3f;
  }
  bool OnBack() override {
    log->push_back(gameObject().name + " back");
    return handlesBack;
  }
  void OnMessage(const std::string& m, const std::string& d) override {
    log->push_back(gameObject().name + " msg " + m + "/" + d);
  }

 private:
  // Time in whole frames of 1/100 s, so the log reads exactly.
  static std::string Stamp() { return std::to_string(int(Time::time() * 100 + 0.5)); }
};

class GameMessageManagerTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    manager = &engine.CreateObject("Popups").AddComponent<GameMessageManager>();
    a = &MakePopup("A");
    b = &MakePopup("B");
  }
  FakePopup& MakePopup(const std::string& name) {
    FakePopup& p = engine.CreateObject(name).AddComponent<FakePopup>();
    p.log = &log;
    return p;
  }
  // Frames of 1/100 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.01);
  }
  size_t Depth() const { return manager->popupStack.size(); }
  // Needs at least one entry, so the tests compare Depth() before they call it.
  IPopupController* Top() const { return manager->popupStack.back().get(); }

  std::vector<std::string> log;
  GameMessageManager* manager = nullptr;
  FakePopup* a = nullptr;
  FakePopup* b = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(GameMessageManagerTest, FirstPopupShowsInsideTheCall) {
  // Nothing has to be hidden first, so there is no wait: the call returns 0 and the log has its
  // entry before any frame runs.
  EXPECT_EQ(manager->ShowPopup(a, true, true), 0);
  EXPECT_EQ(log, (Log{"A show @0"}));
  EXPECT_TRUE(manager->IsShowingPopup());
}

TEST_F(GameMessageManagerTest, ReplacingHidesTheTopAtOnceAndShowsTheNewOneHalfItsHideTimeLater) {
  manager->ShowPopup(a, true, true);
  Frames(10);
  // A hides within the call, at frame 10, and half of 0.3 s is 15 frames, so B shows at 25. The
  // stack holds B alone from the start of that wait.
  manager->ShowPopup(b, true, true);
  ASSERT_EQ(Depth(), 1u);
  EXPECT_EQ(Top(), b);
  Frames(20);
  EXPECT_EQ(log, (Log{"A show @0", "A hide @10", "B show @25"}));
}

TEST_F(GameMessageManagerTest, StackingKeepsBothAndHidingTheTopBringsTheOldOneBack) {
  manager->ShowPopup(a, true, true);
  // Passing false keeps A on the stack under B, but A is still hidden while it is covered.
  manager->ShowPopup(b, false, true);
  EXPECT_EQ(Depth(), 2u);
  Frames(20);
  // The call returns B's full hide time, while A comes back after half of it: 20 + 15 = 35.
  EXPECT_EQ(manager->HideTopPopup(), 0.3f);
  EXPECT_EQ(Depth(), 1u);
  EXPECT_EQ(Top(), a);
  Frames(20);
  EXPECT_EQ(log, (Log{"A show @0", "A hide @0", "B show @15", "B hide @20", "A show @35"}));
}

TEST_F(GameMessageManagerTest, ShowingAnOpenPopupAgainChangesNothing) {
  manager->ShowPopup(a, true, true);
  manager->ShowPopup(b, false, true);
  Frames(20);
  log.clear();
  // Tries both the covered popup and the top one, repeatedly. Even with the flag that otherwise
  // replaces the top, neither call may log anything or change the depth.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(manager->ShowPopup(a, true, true), 0);
    EXPECT_EQ(manager->ShowPopup(b, true, true), 0);
  }
  Frames(20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Depth(), 2u);
}

TEST_F(GameMessageManagerTest, HideAllHidesOnlyTheTopAndShowsTheNextAfterTheFullHideTime) {
  FakePopup& c = MakePopup("C");
  manager->ShowPopup(a, true, true);
  manager->ShowPopup(b, false, true);
  Frames(20);
  log.clear();
  // A was already hidden when B covered it, so it is dropped without a second OnHide. C waits the
  // full 30 frames, 20 + 30 = 50, and the stack is empty right after the call.
  EXPECT_EQ(manager->HideAllPopup(&c), 0.3f);
  EXPECT_EQ(Depth(), 0u);
  Frames(40);
  EXPECT_EQ(log, (Log{"B hide @20", "C show @50"}));
  EXPECT_EQ(Depth(), 1u);
}

TEST_F(GameMessageManagerTest, HideAllWithNothingToShowEmptiesTheStack) {
  manager->ShowPopup(a, true, true);
  EXPECT_EQ(manager->HideAllPopup(nullptr), 0.3f);
  EXPECT_FALSE(manager->IsShowingPopup());
  Frames(50);
  EXPECT_EQ(log, (Log{"A show @0", "A hide @0"}));
}

TEST_F(GameMessageManagerTest, EmptyStackHidesNothingAndNeverShowsThePopupPassedToHideAll) {
  EXPECT_EQ(manager->HideTopPopup(), 0);
  EXPECT_EQ(manager->HideAllPopup(a), 0);
  EXPECT_FALSE(manager->BackKeyHandler());
  manager->SendMessageToPopup("m", "d");
  // A delayed show comes at most 30 frames after its call in these tests, so 50 frames would
  // reveal one.
  Frames(50);
  EXPECT_TRUE(log.empty());
}

TEST_F(GameMessageManagerTest, BackKeyGoesToTheTopPopupWhichMayRefuseIt) {
  manager->ShowPopup(a, true, true);
  manager->ShowPopup(b, false, true);
  Frames(20);
  log.clear();
  EXPECT_TRUE(manager->BackKeyHandler());
  EXPECT_EQ(Depth(), 2u);
  b->handlesBack = false;
  // The return value tells whether the popup took the key, not whether anything happened: here it
  // is false, yet B is hidden and A comes back.
  EXPECT_FALSE(manager->BackKeyHandler());
  EXPECT_EQ(Depth(), 1u);
  Frames(20);
  EXPECT_EQ(log, (Log{"B back", "B back", "B hide @20", "A show @35"}));
}

TEST_F(GameMessageManagerTest, MessagesGoToTheTopPopupOnly) {
  manager->ShowPopup(a, true, true);
  manager->ShowPopup(b, false, true);
  // No frame has run since B was stacked, so its show is still pending; the message reaches it all
  // the same because it is already on top.
  log.clear();
  manager->SendMessageToPopup("score", "40");
  EXPECT_EQ(log, (Log{"B msg score/40"}));
}

TEST_F(GameMessageManagerTest, APopupWhoseObjectIsGoneIsNeverCalled) {
  manager->ShowPopup(a, true, true);
  manager->ShowPopup(b, true, true);  // b is shown 0.15 s later
  // The object goes while its show is pending, so the delayed call has to notice that and log
  // nothing for B.
  Destroy(&b->gameObject());
  Frames(30);
  EXPECT_FALSE(manager->IsShowingPopup());
  EXPECT_EQ(manager->HideTopPopup(), 0);
  EXPECT_EQ(log, (Log{"A show @0", "A hide @0"}));
  nlohmann::json out;
  manager->Dump(out);
  EXPECT_TRUE(out["popupStack"].empty());
}

}  // namespace
}  // namespace mg
