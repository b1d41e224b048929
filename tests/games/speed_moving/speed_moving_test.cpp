#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/speed_moving/ChickenMoving.h"
#include "games/speed_moving/SpeedMovingController.h"
#include "games/speed_moving/SpeedMovingScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::SPEED_MOVING_LV_MAX;
constexpr float kRun = SpeedMovingController::kRunSeconds;

class SpeedMovingTest : public ::testing::Test {
 protected:
  SpeedMovingController& c() { return h.Get<SpeedMovingController>("SpeedMovingController"); }
  // Returns the live chickens in the order of the holder's children, which the scene test checks
  // against the rising speeds of the flock: slowest first, fastest last.
  std::vector<ChickenMoving*> Chickens() {
    std::vector<ChickenMoving*> out;
    for (const auto& o : h.Object("Holder").children())
      if (!o->destroyed())
        if (auto* m = o->GetComponent<ChickenMoving>()) out.push_back(m);
    return out;
  }
  ChickenMoving& Fastest() {
    for (ChickenMoving* m : Chickens())
      if (m->gameObject().name == "MaxSpeedObject") return *m;
    throw std::logic_error("no MaxSpeedObject");
  }
  // Relies on that rising order and on a flock that is not empty.
  ChickenMoving& Slowest() { return *Chickens().front(); }
  // A press and release at a canvas point, as a player's tap.
  void TapCanvas(Vec2 p) { h.TapAt(p); }
  void Tap(const ChickenMoving& m) { h.TapWorld(m.gameObject()); }

  test::SceneHarness h{GameManager::GameState::SPEED_MOVING};
};

// The rows follow one pattern: level + 2 chickens, speeds from 0.5 in steps of 0.3, and the last
// one 0.8 above its neighbour. Level 8 gives 10 chickens, the ninth at 0.5 + 8 * 0.3 = 2.9 and the
// tenth at 3.7. Levels 8 and 9 sit on either side of the change of scale.
TEST(SpeedMovingFlock, LevelSetsCountScaleTemplatesAndSpeeds) {
  struct Row {
    int level;
    int count;
    float scale;
    float slowest, secondFastest, fastest;
  };
  const Row rows[] = {
      {1, 3, 1.f, 0.5f, 0.8f, 1.6f},   {2, 4, 1.f, 0.5f, 1.1f, 1.9f},
      {8, 10, 1.f, 0.5f, 2.9f, 3.7f},  {9, 11, 0.8f, 0.5f, 3.2f, 4.0f},
      {15, 17, 0.8f, 0.5f, 5.0f, 5.8f}, {20, 22, 0.8f, 0.5f, 6.5f, 7.3f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    Flock f = FlockFor(r.level);
    EXPECT_EQ(f.count, r.count);
    EXPECT_FLOAT_EQ(f.scale, r.scale);
    ASSERT_EQ(f.speeds.size(), size_t(r.count));
    EXPECT_NEAR(f.speeds.front(), r.slowest, 1e-4);
    EXPECT_NEAR(f.speeds[f.speeds.size() - 2], r.secondFastest, 1e-4);
    EXPECT_NEAR(f.speeds.back(), r.fastest, 1e-4);
    // Strictly rising speeds rule out a tie, so there is one right answer.
    for (size_t i = 1; i < f.speeds.size(); ++i) EXPECT_GT(f.speeds[i], f.speeds[i - 1]);
  }
  // Level 7 has nine chickens. Each group of three uses every template once, in a fixed order.
  const std::vector<size_t> order{2, 0, 1, 2, 1, 0, 2, 0, 1};
  EXPECT_EQ(FlockFor(7).templates, order);
}

TEST_F(SpeedMovingTest, SceneBuildsTheLevelsFlockUntimedAndAllArtExists) {
  struct Row {
    int level;
    size_t count;
    float scale;
  };
  for (const Row& r : {Row{1, 3, 1.f}, Row{8, 10, 1.f}, Row{9, 11, 0.8f}, Row{15, 17, 0.8f}}) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    h.Open(r.level);
    EXPECT_FALSE(h.play().isTimeMode);
    EXPECT_FALSE(h.Object("Canvas/BarChallenger").activeSelf());
    EXPECT_FALSE(c().IsNoMoving);
    std::vector<ChickenMoving*> flock = Chickens();
    ASSERT_EQ(flock.size(), r.count);
    const Flock expected = FlockFor(r.level);
    int fastest = 0;
    for (size_t i = 0; i < flock.size(); ++i) {
      GameObject& o = flock[i]->gameObject();
      EXPECT_FLOAT_EQ(o.localScale.x, r.scale);
      EXPECT_FLOAT_EQ(o.localScale.y, r.scale);
      // Speed comes from the flock by position, while the sprite and turning pace below come from
      // the template chosen for that position.
      EXPECT_FLOAT_EQ(flock[i]->speed, expected.speeds[i]);
      const GameObject& tmpl = *c().Chicken[expected.templates[i]];
      EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sprite,
                tmpl.GetComponent<SpriteRenderer>()->sprite);
      EXPECT_FLOAT_EQ(flock[i]->rotateSpeed, tmpl.GetComponent<ChickenMoving>()->rotateSpeed);
      // The last chicken alone is renamed, which is how Fastest() finds it.
      const bool last = i + 1 == flock.size();
      EXPECT_EQ(o.name, last ? "MaxSpeedObject" : tmpl.name + "(Clone)");
      fastest += o.name == "MaxSpeedObject";
    }
    EXPECT_EQ(fastest, 1);
    EXPECT_FLOAT_EQ(c().SpeedMax, expected.speeds.back());
  }
  // Three breeds that look different, each turning at its own pace.
  ASSERT_GE(c().Chicken.size(), 3u);
  std::vector<std::string> sprites;
  for (auto& t : c().Chicken) sprites.push_back(t->GetComponent<SpriteRenderer>()->sprite);
  EXPECT_NE(sprites[0], sprites[1]);
  EXPECT_NE(sprites[1], sprites[2]);
  EXPECT_NE(sprites[0], sprites[2]);
  EXPECT_EQ(h.MissingSprites({sprites[0], sprites[1], sprites[2], "chicken_field"}),
            std::vector<std::string>{});
}

TEST_F(SpeedMovingTest, ChickensRunInsideTheBoardThenFreezeAtSevenSeconds) {
  h.Open(15);
  for (ChickenMoving* m : Chickens()) {
    EXPECT_GE(m->newPosition.x, -5.f);
    EXPECT_LE(m->newPosition.x, 5.f);
    EXPECT_GE(m->newPosition.y, -5.5f);
    EXPECT_LE(m->newPosition.y, 5.5f);
  }
  // Every frame of the run: inside the running area, and the camera shows it
  // all between the instruction and the banner.
  std::vector<Vec3> before;
  for (ChickenMoving* m : Chickens()) before.push_back(m->gameObject().position());
  // Stops 0.1 s short of the freeze, so every checked frame belongs to the run; the 0.2 s further
  // down then crosses the end.
  for (int frame = 0; frame < int((kRun - 0.1) * 60); ++frame) {
    h.engine.Tick(test::kFrame);
    for (ChickenMoving* m : Chickens()) {
      Vec3 p = m->gameObject().position();
      ASSERT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= -5.5 && p.y <= 5.5) << p.x << ", " << p.y;
      std::optional<Rect> r = world::CanvasRect(m->gameObject());
      ASSERT_TRUE(r);
      // The centre is what has to stay within the limits; the edges of a sprite may reach past
      // them.
      ASSERT_GE(r->x + r->w / 2, 0);
      ASSERT_LE(r->x + r->w / 2, 720);
      ASSERT_GE(r->y + r->h / 2, 320);  // below the instruction
      ASSERT_LE(r->y + r->h / 2, 1167);  // above the banner
    }
  }
  std::vector<ChickenMoving*> flock = Chickens();
  for (size_t i = 0; i < flock.size(); ++i) {
    Vec3 p = flock[i]->gameObject().position();
    // This is the straight line from start to end, not the path run, so a chicken that doubled
    // back scores less than it covered.
    EXPECT_GT(std::hypot(p.x - before[i].x, p.y - before[i].y), 0.5) << "chicken " << i;
  }
  EXPECT_FALSE(c().IsNoMoving);
  h.Run(0.2);
  ASSERT_TRUE(c().IsNoMoving);
  std::vector<Vec3> frozen;
  std::vector<float> turned;
  for (ChickenMoving* m : flock) {
    frozen.push_back(m->gameObject().position());
    turned.push_back(m->gameObject().rotation());
  }
  h.Run(2);
  for (size_t i = 0; i < flock.size(); ++i) {
    // Exact equality is meant: a frozen chicken must not drift or turn at all.
    EXPECT_EQ(flock[i]->gameObject().position().x, frozen[i].x);
    EXPECT_EQ(flock[i]->gameObject().position().y, frozen[i].y);
    EXPECT_EQ(flock[i]->gameObject().rotation(), turned[i]);
  }
}

TEST_F(SpeedMovingTest, AChickenNearItsTargetPicksAnotherAndTurnsItsHeadTowardsIt) {
  h.Open(1);
  ChickenMoving& m = Slowest();
  GameObject& o = m.gameObject();
  o.setPosition({1, 1, 0});
  o.setRotation(0);
  m.newPosition = {1.5f, 1.5f, 0};  // 0.7 away
  h.engine.Tick(test::kFrame);
  // One frame is enough to replace a target this close.
  EXPECT_FALSE(m.newPosition.x == 1.5f && m.newPosition.y == 1.5f);
  EXPECT_EQ(m.newPosition.z, 0);

  // Straight to the right of the chicken: its head (+y) turns clockwise,
  // the short way, and gets there.
  m.newPosition = {5, 1, 0};
  // Ten units from the target, too far for a new one to be picked, so the direction stays known.
  o.setPosition({-5, 1, 0});
  o.setRotation(0);
  h.engine.Tick(test::kFrame);
  EXPECT_GT(o.position().x, -5);
  // Negative degrees are clockwise. Facing right is -90 from a head pointing up, and after one
  // frame the turn must be under way but unfinished.
  EXPECT_LT(o.rotation(), 0);
  EXPECT_GT(o.rotation(), -90);
  m.speed = 0;  // stay put, keep the same target
  const float x = o.position().x;
  h.Run(3);
  EXPECT_NEAR(o.rotation(), -90, 0.5);
  EXPECT_EQ(o.position().x, x);
}

TEST_F(SpeedMovingTest, TapsCountOnlyAfterTheFreezeAndOnlyOnAChicken) {
  h.Open(2);
  // Still 0.3 s before the freeze, so even a tap on the winning chicken must count for nothing.
  h.Run(kRun - 0.3);
  Tap(Fastest());
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_FALSE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 0);

  h.Run(0.5);
  ASSERT_TRUE(c().IsNoMoving);
  // A corner of the field where no chicken stands.
  Vec2 empty{};
  bool found = false;
  for (Vec2 p : {Vec2{30, 410}, Vec2{690, 410}, Vec2{30, 1140}, Vec2{690, 1140}}) {
    Vec3 w = CameraView::Main().ScreenToWorldPoint(p);
    // A ray with no direction tests just the point itself, so the first corner with nothing
    // tappable under it is taken.
    if (!Physics2D::Raycast(w.xy(), {0, 0}, 20, c().touchInputMask)) {
      empty = p;
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found);
  TapCanvas(empty);
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_FALSE(h.play().isGameEnded);
  EXPECT_FALSE(c().hit);
}

TEST_F(SpeedMovingTest, TheDecidingTapWinsOnTheFastestOnlyAndAnyLaterTapIsIgnored) {
  struct Row {
    const char* what;
    int stored;  // -1: none yet
    int level;
    bool fastest;
    const char* popup;
    int after;  // -1: still none
  };
  const Row rows[] = {
      {"first win ever", -1, 1, true, "PopupComplete", 1},
      {"win at the current level", 3, 3, true, "PopupComplete", 4},
      {"replay of a cleared level", 3, 1, true, "PopupComplete", 4},
      {"win at record + 1", 3, 4, true, "PopupComplete", 4},
      {"win above record + 1", 3, 5, true, "PopupComplete", 3},
      {"slower chicken", 3, 3, false, "PopupFail", 3},
      {"slower chicken, no record", -1, 1, false, "PopupFail", -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PlayerPrefs::DeleteKey(kKey);
    if (r.stored >= 0) PlayerPrefs::SetInt(kKey, r.stored);
    h.gm().Score = 300;  // what the game played before scored
    h.Open(r.level);
    h.Run(kRun + 0.1);
    Tap(r.fastest ? Fastest() : Slowest());
    EXPECT_TRUE(h.play().isGameEnded);
    EXPECT_EQ(h.TopPopup(), r.popup);
    // This level scored nothing: a win shows the popup's 100, a loss 0.
    EXPECT_EQ(h.PopupScore(r.popup), r.fastest ? "100" : "0");
    EXPECT_EQ(PlayerPrefs::HasKey(kKey), r.after >= 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), std::max(r.after, 0));
    // Nothing changes on a second tap, on the other kind of chicken, even
    // with the popup out of the way.
    h.Run(1);
    h.Object("PopupCanvas").SetActive(false);
    Tap(r.fastest ? Slowest() : Fastest());
    EXPECT_EQ(h.TopPopup(), r.popup);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), std::max(r.after, 0));
  }
}

}  // namespace
}  // namespace mg
