#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/concentration/ChickenController.h"
#include "games/concentration/ConcentrationController.h"
#include "games/concentration/ConcentrationScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::CONCENTRATION_LV_MAX;
constexpr const char* kTarget = ConcentrationController::kTargetName;

class ConcentrationTest : public ::testing::Test {
 protected:
  ConcentrationController& c() {
    return h.Get<ConcentrationController>("ConcentrationController");
  }
  // Gathers the flock afresh from the controller's children, passing over those already marked
  // destroyed and those that carry no ChickenController. The pointers belong to the scene, so
  // fetch them again after opening another level.
  std::vector<ChickenController*> Chickens() {
    std::vector<ChickenController*> out;
    for (const auto& o : h.Object("ConcentrationController").children())
      if (!o->destroyed())
        if (auto* m = o->GetComponent<ChickenController>()) out.push_back(m);
    return out;
  }
  // Needs an open level, as it dereferences the controller's TargetObject.
  GameObject& Target() { return *c().TargetObject; }
  // Takes the first chicken among the children, which relies on the target not being first.
  GameObject& Ordinary() { return Chickens().front()->gameObject(); }
  // A press and release at a canvas point, as a player's tap.
  void TapCanvas(Vec2 p) { h.TapAt(p); }
  void Tap(const GameObject& o) { h.TapWorld(o); }
  std::string TargetSprite() { return Target().GetComponent<SpriteRenderer>()->sprite; }

  test::SceneHarness h{GameManager::GameState::CONCENTRATION};
};

TEST(ConcentrationFlockTable, LevelSetsOrdinaryCountAndScale) {
  struct Row {
    int level;
    int ordinary;
    float scale;
  };
  // Ordinary chickens number the level plus one, and the target comes on top: level 20 has 21 and
  // a flock of 22. The rows stand on both sides of each change of scale, at levels 5, 9 and 15.
  const Row rows[] = {{1, 2, 1},      {4, 5, 1},      {5, 6, 0.85f},  {8, 9, 0.85f},
                      {9, 10, 0.75f}, {14, 15, 0.75f}, {15, 16, 0.6f}, {20, 21, 0.6f}};
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    ConcentrationFlock f = ConcentrationFlockFor(r.level);
    EXPECT_EQ(f.ordinary, r.ordinary);
    EXPECT_FLOAT_EQ(f.scale.x, r.scale);
    EXPECT_FLOAT_EQ(f.scale.y, r.scale);
  }
}

TEST_F(ConcentrationTest, SceneBuildsTheFlockWithOneTargetInFrontAndAllArtExists) {
  // One level from each of the four scales.
  for (int level : {1, 5, 9, 20}) {
    SCOPED_TRACE("level " + std::to_string(level));
    h.Open(level);
    const ConcentrationFlock expected = ConcentrationFlockFor(level);
    std::vector<ChickenController*> flock = Chickens();
    ASSERT_EQ(flock.size(), size_t(expected.ordinary + 1));
    int targets = 0;
    for (ChickenController* m : flock) {
      GameObject& o = m->gameObject();
      EXPECT_FLOAT_EQ(o.localScale.x, expected.scale.x);
      // The target is known by identity, not by name, so that the name and sprite can be checked
      // against it. The count by name below would then reveal a second object called the same.
      const bool target = &o == c().TargetObject.get();
      EXPECT_EQ(o.name, target ? kTarget : "Chicken_1(Clone)");
      targets += o.name == kTarget;
      EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sprite,
                target ? "chicken_target" : c().ChickenWhite);
    }
    EXPECT_EQ(targets, 1);
    // In front: drawn over the others, and still nearer than them after a frame.
    EXPECT_LT(Target().localPosition.z, -0.9f);
    EXPECT_GT(Target().GetComponent<SpriteRenderer>()->sortingOrder,
              Ordinary().GetComponent<SpriteRenderer>()->sortingOrder);
    EXPECT_FALSE(h.play().isTimeMode);
    EXPECT_FALSE(h.Object("Canvas/BarChallenger").activeSelf());
  }
  // If both sprites were the same, the player could not tell which chicken to remember.
  EXPECT_NE(c().ChickenWhite, "chicken_target");
  EXPECT_EQ(h.MissingSprites({"chicken_target", c().ChickenWhite, "chicken_field"}),
            std::vector<std::string>{});
}

TEST_F(ConcentrationTest, TheTargetBlendsInAtFourSecondsAndTheFlockStopsAtNine) {
  // Level 20 has the largest flock in the table above, which makes it the hardest to keep inside
  // the field.
  h.Open(20);
  Text& headline = h.Get<Text>("Canvas/InstructionPanel/Instruction");
  std::vector<ChickenController*> flock = Chickens();
  std::vector<Vec3> start;
  for (ChickenController* m : flock) start.push_back(m->gameObject().position());
  EXPECT_EQ(headline.text, "Remember the orange chicken");
  // Every frame until the stop: inside the area, and on the field between
  // the instruction and the banner.
  auto runChecked = [&](double seconds) {
    // Rounding to the nearest frame keeps a quotient such as 14.999 from losing a frame. A failed
    // ASSERT in here leaves only the lambda, not the test.
    for (long f = 0, n = std::lround(seconds / test::kFrame); f < n; ++f) {
      h.engine.Tick(test::kFrame);
      for (ChickenController* m : flock) {
        Vec3 p = m->gameObject().position();
        ASSERT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= -6 && p.y <= 6) << p.x << ", " << p.y;
        std::optional<Rect> r = world::CanvasRect(m->gameObject());
        ASSERT_TRUE(r);
        // The whole sprite box has to fit, not just its centre: 0 to 720 across and 320 to 1167
        // down.
        ASSERT_TRUE(r->x >= 0 && r->x + r->w <= 720 && r->y >= 320 && r->y + r->h <= 1167)
            << r->x << ", " << r->y;
      }
    }
  };
  // The runs add up to 3.85, 4.15, 8.85 and 9.05 s, which puts a check shortly before and shortly
  // after each of the two changes.
  runChecked(3.85);
  EXPECT_EQ(TargetSprite(), "chicken_target");
  runChecked(0.3);
  EXPECT_EQ(TargetSprite(), c().ChickenWhite);
  EXPECT_EQ(headline.text, "Follow it with your eyes");
  runChecked(4.7);
  EXPECT_FALSE(c().IsStopFly);
  for (size_t i = 0; i < flock.size(); ++i) {
    Vec3 p = flock[i]->gameObject().position();
    // Distance from the start in a straight line, so a chicken that only trembles on the spot
    // fails.
    EXPECT_GT(std::hypot(p.x - start[i].x, p.y - start[i].y), 0.5) << "chicken " << i;
  }
  h.Run(0.2);
  ASSERT_TRUE(c().IsStopFly);
  EXPECT_EQ(headline.text, "Tap the chicken you followed!");
  std::vector<Vec3> stopped;
  std::vector<float> turned;
  for (ChickenController* m : flock) {
    stopped.push_back(m->gameObject().position());
    turned.push_back(m->gameObject().rotation());
  }
  // Exact equality is meant below: a stopped chicken may not drift or turn at all in 3 s.
  h.Run(3);
  for (size_t i = 0; i < flock.size(); ++i) {
    EXPECT_EQ(flock[i]->gameObject().position().x, stopped[i].x);
    EXPECT_EQ(flock[i]->gameObject().position().y, stopped[i].y);
    EXPECT_EQ(flock[i]->gameObject().rotation(), turned[i]);
  }
}

TEST_F(ConcentrationTest, AChickenNearItsDestinationPicksAnotherBeforeItMoves) {
  h.Open(1);
  ChickenController& m = *Chickens().front();
  GameObject& o = m.gameObject();
  o.setPosition({0, 0, 0});
  m.newPosition = {0.6f, 0.6f, 0};  // 0.85 away
  m.speed = 0;                      // only a new destination can change anything
  h.engine.Tick(test::kFrame);
  // A new destination may share one coordinate with the old one by chance, so only both together
  // count as unchanged.
  EXPECT_FALSE(m.newPosition.x == 0.6f && m.newPosition.y == 0.6f);
  EXPECT_TRUE(m.newPosition.x >= -5 && m.newPosition.x <= 5);
  EXPECT_TRUE(m.newPosition.y >= -6 && m.newPosition.y <= 6);
  EXPECT_EQ(m.newPosition.z, 0);
  // One unit away, or more: it keeps its destination.
  m.newPosition = {0, 1.01f, 0};
  // The speed is still 0, so the chicken is still at the origin and 1.01 away, just past the limit
  // of one unit.
  h.engine.Tick(test::kFrame);
  EXPECT_EQ(m.newPosition.y, 1.01f);
}

TEST_F(ConcentrationTest, TapsBeforeTheStopOrOnEmptyFieldDoNothing) {
  h.Open(1);
  // Just short of the stop at nine seconds; the 0.2 s further down goes past it.
  h.Run(8.85);
  ASSERT_FALSE(c().IsStopFly);
  Tap(Target());
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_FALSE(h.play().isGameEnded);
  h.Run(0.2);
  ASSERT_TRUE(c().IsStopFly);
  bool tapped = false;
  // Where the chickens stop is not fixed, so four points near the corners of the field are tried
  // and the first with nothing under it is tapped.
  for (Vec2 p : {Vec2{40, 380}, Vec2{680, 380}, Vec2{40, 1140}, Vec2{680, 1140}}) {
    Vec3 w = CameraView::Main().ScreenToWorldPoint(p);
    if (Physics2D::Raycast(w.xy(), {0, 0}, 20, c().touchInputMask)) continue;
    TapCanvas(p);
    tapped = true;
    break;
  }
  // Without a free point no tap would have been sent, and the checks below would prove nothing.
  ASSERT_TRUE(tapped);
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_FALSE(h.play().isGameEnded);
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST_F(ConcentrationTest, TheDecidingTapWinsOnTheTargetOnlyAndAnyLaterTapIsIgnored) {
  struct Row {
    const char* what;
    int stored;  // -1: none yet
    int level;
    bool target;
    const char* popup;
    int after;  // -1: still none
  };
  const Row rows[] = {
      {"first win ever", -1, 1, true, "PopupComplete", 1},
      {"win at the current level", 4, 4, true, "PopupComplete", 5},
      {"replay of a cleared level", 4, 2, true, "PopupComplete", 5},
      {"win above record + 1", 4, 6, true, "PopupComplete", 4},
      {"ordinary chicken", 4, 4, false, "PopupFail", 4},
      {"ordinary chicken, no record", -1, 1, false, "PopupFail", -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PlayerPrefs::DeleteKey(kKey);
    if (r.stored >= 0) PlayerPrefs::SetInt(kKey, r.stored);
    h.gm().Score = 300;  // what the game played before scored
    h.Open(r.level);
    h.Run(9.1);
    Tap(r.target ? Target() : Ordinary());
    EXPECT_TRUE(h.play().isGameEnded);
    EXPECT_EQ(h.TopPopup(), r.popup);
    // This level scored nothing: a win shows the popup's 100, a loss 0.
    EXPECT_EQ(h.PopupScore(r.popup), r.target ? "100" : "0");
    EXPECT_EQ(PlayerPrefs::HasKey(kKey), r.after >= 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), std::max(r.after, 0));
    // A second tap, on the other kind of chicken, with the popup out of the way.
    h.Run(1);
    h.Object("PopupCanvas").SetActive(false);
    Tap(r.target ? Ordinary() : Target());
    EXPECT_EQ(h.TopPopup(), r.popup);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), std::max(r.after, 0));
  }
}

}  // namespace
}  // namespace mg
