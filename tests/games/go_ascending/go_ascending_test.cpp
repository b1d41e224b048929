/*
 * Checks the go_ascending level table and number texts, then plays loaded levels in engine time. A
 * level has two phases: while memorising, the numbers show and taps do nothing; after kMemorise
 * seconds the balls are covered and can be tapped. OpenCovered goes straight to the second phase.
 * Balls() returns creation order, which is also ascending number order, so after i right taps
 * balls[i] is the one to find next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/ZelAds.h"
#include "games/go_ascending/Ball.h"
#include "games/go_ascending/GoAscendingController.h"
#include "games/go_ascending/GoAscendingScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::GO_ASCENDING_LV_MAX;
constexpr float kMemorise = GoAscendingController::kMemoriseSeconds;

class GoAscendingTest : public ::testing::Test {
 protected:
  GoAscendingController& c() { return h.Get<GoAscendingController>("GoAscendingController"); }
  // Every ball on the board, found or not, in creation order.
  std::vector<Ball*> Balls() {
    std::vector<Ball*> out;
    for (const auto& o : h.Object("Holder").children())
      if (!o->destroyed())
        if (auto* b = o->GetComponent<Ball>()) out.push_back(b);
    return out;
  }
  // ListBall holds the balls still to be found: a right tap takes one out, a wrong tap leaves it
  // as it is.
  std::vector<int> Listed() {
    std::vector<int> out;
    for (auto& b : c().ListBall) out.push_back(b->Number);
    return out;
  }
  // A press and release on the ball's centre, as a player's tap.
  void Tap(const Ball& b) { h.TapWorld(b.gameObject()); }
  bool NumberShown(const Ball& b) { return b.Number_text->gameObject().activeInHierarchy(); }
  std::string Prompt() { return c()._target->text; }
  bool PromptShown() { return c()._target->gameObject().activeInHierarchy(); }
  // Opens the level and lets the memorising time pass.
  void OpenCovered(int level) {
    h.Open(level);
    // The extra 0.1 s carries the run past the covering; a tap before that would do nothing.
    h.Run(kMemorise + 0.1);
  }
  void AddMediator() {
    GameObject& o = h.engine.CreateObject("ZelAds");
    ZelAds::instance = Handle<ZelAds>(o.AddComponent<ZelAds>());
    // Keeps the mediator through scene loads: tests add it before the level opens, and one that
    // needs it gone again has to destroy it.
    DontDestroyOnLoad(&o);
  }

  test::SceneHarness h{GameManager::GameState::GO_ASCENDING};
};

TEST(GoAscendingTables, LevelSetsBallCountAndScale) {
  struct Row {
    int level;
    int count;
    float scale;
  };
  // Three balls a level. The rows stand on both sides of each change of scale: 0.4 at level 6 and
  // 0.28 at 7, then 0.28 at 13 and 0.24 at 14.
  const Row rows[] = {{1, 3, 0.4f},    {6, 18, 0.4f},   {7, 21, 0.28f}, {13, 39, 0.28f},
                      {14, 42, 0.24f}, {20, 60, 0.24f}};
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    BallSet s = BallSetFor(r.level);
    EXPECT_EQ(s.count, r.count);
    EXPECT_FLOAT_EQ(s.scale, r.scale);
  }
}

TEST(GoAscendingTables, OnlyNineGetsALeadingZero) {
  struct Row {
    int number;
    const char* shown;
  };
  // 19, 90 and 109 contain a nine but are not nine. 540 is the largest number a board can reach:
  // 60 balls, each at most 9 above the one before.
  for (const Row& r : {Row{1, "1"}, Row{8, "8"}, Row{9, "09"}, Row{10, "10"}, Row{19, "19"},
                       Row{90, "90"}, Row{109, "109"}, Row{540, "540"}})
    EXPECT_EQ(BallNumberText(r.number), r.shown) << r.number;
}

TEST_F(GoAscendingTest, BoardShowsRisingNumbersThatCannotBeTappedWhileMemorising) {
  for (int level : {1, 6, 7, 14, 20}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Set-up only: no physics step yet, the balls stand where they were put.
    h.Load(level);
    h.engine.Tick(0.001);
    const BallSet set = BallSetFor(level);
    std::vector<Ball*> balls = Balls();
    ASSERT_EQ(balls.size(), size_t(set.count));
    EXPECT_EQ(c().Target, set.count);
    EXPECT_TRUE(h.play().isTimeMode);
    EXPECT_FLOAT_EQ(h.gm().TimeRemain, kMemorise);
    EXPECT_EQ(h.gm().Score, 0);
    EXPECT_EQ(c()._score->text, "Score: 0");
    EXPECT_FALSE(PromptShown());
    int previous = 0;
    for (size_t i = 0; i < balls.size(); ++i) {
      Ball& b = *balls[i];
      GameObject& o = b.gameObject();
      EXPECT_EQ(o.name, "Ball(Clone)");
      EXPECT_FLOAT_EQ(o.localScale.x, set.scale);
      EXPECT_FLOAT_EQ(o.localScale.y, set.scale);
      EXPECT_FLOAT_EQ(o.position().z, -0.1f * float(i));
      EXPECT_GE(o.position().x, -1.f);
      EXPECT_LE(o.position().x, 1.f);
      EXPECT_GE(o.position().y, 5.f);
      EXPECT_LE(o.position().y, 10.f);
      // Each gap is 1 to 9, counted from 0 for the first ball, so no number repeats and the order
      // to tap is unambiguous. Level 1 therefore ends somewhere from 3 to 27.
      EXPECT_GE(b.Number - previous, 1);
      EXPECT_LE(b.Number - previous, 9);
      previous = b.Number;
      EXPECT_EQ(b.Number_text->text, BallNumberText(b.Number));
      EXPECT_TRUE(NumberShown(b));
      EXPECT_FALSE(b.BallButton->interactable);
      EXPECT_EQ(b.BallButton->onClickName, "Button");
    }
    std::vector<int> numbers;
    for (Ball* b : balls) numbers.push_back(b->Number);
    EXPECT_EQ(Listed(), numbers);
  }
  EXPECT_EQ(h.MissingSprites({"ball_blue", c().GreenBall}), std::vector<std::string>{});

  // Taps during the memorising time, up to its last moment, do nothing.
  h.Open(1);
  h.Run(kMemorise - 0.3);
  for (Ball* b : Balls()) Tap(*b);
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_EQ(h.gm().Score, 0);
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_FALSE(PromptShown());
}

TEST_F(GoAscendingTest, ANineReadsZeroNine) {
  bool seen = false;
  for (uint64_t seed = 1; seed < 20 && !seen; ++seed) {
    // Seeding before Open makes the drawn numbers repeatable. A 9 can turn up only among the first
    // nine balls, since each adds at least 1, so a board may have none.
    Random::Seed(seed);
    h.Open(20);
    for (Ball* b : Balls()) {
      EXPECT_EQ(b->Number_text->text, BallNumberText(b->Number));
      if (b->Number == 9) {
        EXPECT_EQ(b->Number_text->text, "09");
        seen = true;
      }
    }
  }
  EXPECT_TRUE(seen) << "no ball numbered 9 in 19 boards";
}

TEST_F(GoAscendingTest, TheHeapSettlesOnTheBoardWithinTheMemorisingTime) {
  // Takes the tighter case: with the mediator online the floor is raised by 100, which leaves the
  // heap less room.
  AddMediator();
  h.engine.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  for (int level : {1, 6, 13, 20}) {
    SCOPED_TRACE("level " + std::to_string(level));
    h.Open(level);
    // Asks for rest one second before the covering: a ball still moving then could end up away
    // from where the player memorised it.
    h.Run(kMemorise - 1);
    for (Ball* b : Balls()) {
      std::optional<Rect> r = world::CanvasRect(b->gameObject());
      ASSERT_TRUE(r);
      // On screen, below the prompt, above the banner, and at rest.
      EXPECT_GE(r->x, 0);
      EXPECT_LE(r->x + r->w, 720);
      EXPECT_GE(r->y, 380);
      EXPECT_LE(r->y + r->h, 1167);
      const Rigidbody2D& body = *b->gameObject().GetComponent<Rigidbody2D>();
      EXPECT_LT(std::hypot(body.velocity.x, body.velocity.y), 0.05);
    }
  }
}

TEST_F(GoAscendingTest, FloorRisesByOneHundredOnlyWhenTheMediatorIsOnline) {
  struct Row {
    const char* what;
    bool withAds;
    NetworkReachability net;
    float raise;
  };
  const Row rows[] = {
      {"online with ads", true, NetworkReachability::ReachableViaLocalAreaNetwork, 100},
      {"carrier network", true, NetworkReachability::ReachableViaCarrierDataNetwork, 100},
      {"offline with ads", true, NetworkReachability::NotReachable, 0},
      {"online, no ads", false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    h.engine.reachability = r.net;
    if (r.withAds) AddMediator();
    h.Load(1);
    GameObject& floor = h.Object("ColliderBottom");
    // Read between Load and the first tick, which applies the raise; read after that tick, the
    // difference would come out as 0.
    const float sceneY = floor.localPosition.y;
    h.engine.Tick(0.001);
    EXPECT_FLOAT_EQ(floor.localPosition.y, sceneY + r.raise);
    // The object outlives scene loads, so it is destroyed here and a tick follows; otherwise the
    // last row, with no ads, would still find a mediator.
    if (ZelAds* ads = ZelAds::instance.get()) Destroy(&ads->gameObject());
    h.engine.Tick(0.001);
  }
}

TEST_F(GoAscendingTest, CoveringHidesTheNumbersOpensTheBallsAndNamesTheSmallest) {
  h.Open(7);
  const std::string memorising = Balls().front()->ImageBall->sprite;
  // Stops 0.2 s before the covering; the 0.3 s run further down then ends 0.1 s after it.
  h.Run(kMemorise - 0.2);
  EXPECT_TRUE(h.Object("Canvas/PromptPanel/MemoriseCountdown").activeInHierarchy());
  h.Run(0.3);
  EXPECT_NE(memorising, c().GreenBall);
  for (Ball* b : Balls()) {
    EXPECT_EQ(b->ImageBall->sprite, c().GreenBall);
    EXPECT_FALSE(NumberShown(*b));
    EXPECT_TRUE(b->BallButton->interactable);
  }
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(Prompt(), "Find: " + std::to_string(Balls().front()->Number));
  EXPECT_FALSE(h.Object("Canvas/PromptPanel/MemoriseCountdown").activeInHierarchy());
}

TEST_F(GoAscendingTest, AscendingTapsScoreAndUncoverEachBallThenTheLastOneWins) {
  OpenCovered(1);
  std::vector<Ball*> balls = Balls();
  ASSERT_EQ(balls.size(), 3u);
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE("ball " + std::to_string(i));
    // Each tap is the right one, so the score goes 100, 200, 300 while Target goes 2, 1, 0.
    Tap(*balls[i]);
    Ball& b = *balls[i];
    EXPECT_EQ(h.gm().Score, 100 * int(i + 1));
    EXPECT_EQ(c()._score->text, "Score: " + std::to_string(100 * (i + 1)));
    EXPECT_EQ(c().Target, int(balls.size() - i - 1));
    // Found: its number again, still on the board, no longer tappable.
    EXPECT_TRUE(NumberShown(b));
    EXPECT_FALSE(b.BallButton->interactable);
    EXPECT_EQ(b.ImageBall->sprite, c().GreenBall);
    EXPECT_FALSE(b.gameObject().destroyed());
    EXPECT_EQ(Listed().size(), balls.size() - i - 1);
    if (i + 1 < balls.size()) {
      EXPECT_EQ(Prompt(), "Find: " + std::to_string(balls[i + 1]->Number));
      EXPECT_EQ(h.TopPopup(), "");
      // A found ball taps to nothing.
      Tap(b);
      EXPECT_EQ(h.gm().Score, 100 * int(i + 1));
      EXPECT_EQ(h.TopPopup(), "");
    }
  }
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  // The prompt is left as it was.
  EXPECT_EQ(Prompt(), "Find: " + std::to_string(balls[2]->Number));
  h.Run(0.6);
  EXPECT_EQ(h.PopupScore("PopupComplete"), "300");
}

TEST_F(GoAscendingTest, AWrongTapLosesAtOnceAndChangesNothingElse) {
  OpenCovered(3);
  std::vector<Ball*> balls = Balls();
  Tap(*balls[0]);
  Tap(*balls[1]);
  const std::vector<int> left = Listed();
  // Level 3 has nine balls and two are found, so balls[2] is wanted. balls[5] carries a larger
  // number and loses, with Target still at 9 - 2 = 7.
  Tap(*balls[5]);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.gm().Score, 200);
  EXPECT_EQ(c().Target, 7);
  EXPECT_EQ(Listed(), left);
  EXPECT_FALSE(NumberShown(*balls[5]));
  EXPECT_EQ(Prompt(), "Find: " + std::to_string(balls[2]->Number));
  // Asks for the key and not its value, because a loss must not even create the record.
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
  h.Run(0.6);
  EXPECT_EQ(h.PopupScore("PopupFail"), "200");
}

TEST_F(GoAscendingTest, AWinRaisesTheStoredRecordByOneWheneverItReachesTheLevel) {
  struct Row {
    int stored;  // -1: none yet
    int level;
    int after;
  };
  // A win adds 1 to the stored record if the level is at most one above it, with no record
  // counting as 0. From 5, level 1 gives 6 although it is long cleared, level 6 gives 6, and level
  // 7 leaves 5.
  for (const Row& r : {Row{-1, 1, 1}, Row{2, 2, 3}, Row{5, 1, 6}, Row{5, 6, 6}, Row{5, 7, 5}}) {
    SCOPED_TRACE("record " + std::to_string(r.stored) + ", level " + std::to_string(r.level));
    PlayerPrefs::DeleteKey(kKey);
    if (r.stored >= 0) PlayerPrefs::SetInt(kKey, r.stored);
    OpenCovered(r.level);
    for (Ball* b : Balls()) Tap(*b);
    EXPECT_EQ(h.TopPopup(), "PopupComplete");
    // 3 * level balls at 100 each: level 6 gives 1800.
    EXPECT_EQ(h.gm().Score, 300 * r.level);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), r.after);
  }
}

TEST_F(GoAscendingTest, ShowAllBallUncoversTheBallsLeft) {
  OpenCovered(2);
  std::vector<Ball*> balls = Balls();
  // With one ball found first, the loop covers both kinds: that ball must keep showing its number,
  // and the five still covered must show theirs.
  Tap(*balls[0]);
  c().ShowAllBall();
  for (Ball* b : balls) {
    EXPECT_TRUE(NumberShown(*b));
    EXPECT_EQ(b->ImageBall->color.r, c().defaultColor.r);
  }
}

}  // namespace
}  // namespace mg
