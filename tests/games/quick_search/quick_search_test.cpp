/*
 * Runs the Quick Search scene inside the test process and checks the controller, tiles, clock,
 * popups and stored record directly. Tests of the set-up look at the scene straight after Open,
 * while those that tap first run five seconds so the falling tiles can settle. Taps go in at a
 * tile's place on the screen, and their effects are read from the controller's list, the
 * GameManager and the popup stack. The ad mediator outlives scene loads, so a test that needs it
 * gone must destroy it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/ZelAds.h"
#include "games/quick_search/Grid.h"
#include "games/quick_search/QuickSearchScene.h"
#include "games/quick_search/QuickSearchSkillController.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "screens/ScreenScenes.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

using test::kFrame;
constexpr float kBase = kQuickSearchBaseTime;

struct QuickSearch : ::testing::Test {
  // Declared first because members are initialised in order and the two below are taken from the
  // harness.
  test::SceneHarness h{GameManager::GameState::QUICK_SEARCH_SKILL, 11, RegisterScreenScenes};
  Engine& engine = h.engine;
  GameManager* gm = &h.gm();

  // Loads the scene at `level` and runs its set-up, before any physics step.
  QuickSearchSkillController& Open(int level) {
    h.Open(level, 0.001);
    // Read after the load, so take the reference again after each Open, as the level table does.
    return *QuickSearchSkillController::instance;
  }
  void Run(double seconds) { h.Run(seconds); }
  void TapCanvas(Vec2 p) { h.TapAt(p); }
  void TapTile(const Grid& g) { h.TapWorld(g.gameObject()); }
  // Searches the objects in the scene, not the controller's list, and gives null when no active
  // tile has the number. Look a tile up again after time has passed, since a tapped one is
  // destroyed.
  Grid* Tile(int number) {
    for (Grid* g : AllTiles())
      if (g->Number == number) return g;
    return nullptr;
  }
  std::vector<Grid*> AllTiles() {
    std::vector<Grid*> out;
    engine.ForEachObject([&](GameObject& o) {
      if (o.name == "Grid" && o.activeInHierarchy())
        if (Grid* g = o.GetComponent<Grid>()) out.push_back(g);
    });
    return out;
  }
  // Keeps the order of the list, so comparing with 1 to n checks the order as well as the numbers.
  std::vector<int> Listed(const QuickSearchSkillController& c) {
    std::vector<int> out;
    for (auto& g : c.ListGrid) out.push_back(g->Number);
    return out;
  }
  std::vector<std::string> OpenPopups() { return h.OpenPopups(); }
  GamePlayController& Play() { return h.play(); }
  // The ad mediator, kept across scene loads as the loading scene keeps it.
  void AddMediator() {
    GameObject& o = engine.CreateObject("ZelAds");
    ZelAds::instance = Handle<ZelAds>(o.AddComponent<ZelAds>());
    DontDestroyOnLoad(&o);
  }
};

// One row of the level table. The played level differs from the requested one above 15: levels 16
// and 20 are both played as 15.
struct LevelRow {
  int level;
  int playedLevel;
  int tiles;
  std::optional<float> scale;  // nullopt: the template's own
  float time;
};

// Each level adds five tiles and ten seconds: level 7 has 5 * 7 + 5 = 40 tiles and 60 seconds over
// the base. The rows stand on both sides of each change, at 7 and 8, 12 and 13, 15 and 16.
TEST_F(QuickSearch, LevelSetsTileCountScaleAndTime) {
  const LevelRow rows[] = {
      {1, 1, 10, std::nullopt, kBase},      {2, 2, 15, std::nullopt, kBase + 10},
      {7, 7, 40, std::nullopt, kBase + 60}, {8, 8, 45, 0.7f, kBase + 70},
      {12, 12, 65, 0.7f, kBase + 110},      {13, 13, 70, 0.55f, kBase + 120},
      {15, 15, 80, 0.55f, kBase + 140},     {16, 15, 80, 0.55f, kBase + 140},
      {20, 15, 80, 0.55f, kBase + 140},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    QuickSearchSkillController& c = Open(row.level);
    // Read from the scene just loaded, as rows without a scale expect copies to keep it.
    const float templateScale = c.GridTemplates[0]->localScale.x;
    EXPECT_EQ(gm->Level, row.playedLevel);
    EXPECT_FLOAT_EQ(Play().GameTime, row.time);
    EXPECT_FLOAT_EQ(gm->TimeRemain, row.time);
    EXPECT_EQ(gm->Score, 0);
    std::vector<int> expected(size_t(row.tiles));
    for (int i = 0; i < row.tiles; ++i) expected[size_t(i)] = i + 1;
    EXPECT_EQ(Listed(c), expected);
    std::vector<Grid*> tiles = AllTiles();
    ASSERT_EQ(tiles.size(), size_t(row.tiles));
    for (Grid* g : tiles) {
      EXPECT_EQ(g->gameObject().parent(), c.Holder.get());
      EXPECT_FLOAT_EQ(g->gameObject().localScale.x, row.scale.value_or(templateScale));
      EXPECT_FLOAT_EQ(g->gameObject().localScale.y, row.scale.value_or(templateScale));
    }
  }
}

TEST_F(QuickSearch, TilesAreNumberedPlacedAndColouredInTemplateOrder) {
  QuickSearchSkillController& c = Open(3);  // 20 tiles: two and a half template cycles
  // Index of the template behind each place in the cycle. The last one serves twice, so tiles 7
  // and 8 both show tile_7 and tile 9 starts again at tile_1.
  const int order[8] = {0, 1, 2, 3, 4, 5, 6, 6};
  ASSERT_EQ(c.ListGrid.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    Grid& g = *c.ListGrid[size_t(i)];
    SCOPED_TRACE("tile " + std::to_string(i + 1));
    EXPECT_EQ(g.Number, i + 1);
    EXPECT_EQ(g.Text_Number->text, i + 1 == 9 ? "09" : std::to_string(i + 1));
    EXPECT_EQ(g.GridColor->sprite, "tile_" + std::to_string(order[i % 8] + 1));
    Vec3 p = g.gameObject().localPosition;
    // The range in which tiles start, above the board. It holds only because no physics step has
    // moved them yet.
    EXPECT_GE(p.x, -1.f);
    EXPECT_LE(p.x, 1.f);
    EXPECT_GE(p.y, 5.f);
    EXPECT_LE(p.y, 12.f);
    // Each tile lies 0.1 further along z than the one before, so no two share a depth: tile 20 is
    // at -1.9.
    EXPECT_FLOAT_EQ(p.z, -0.1f * float(i));
  }
  // 20 copies leave the counter four into its cycle of eight.
  EXPECT_EQ(c.color, 4);
}

// Every level must be winnable: all tiles come to rest between the walls and
// below the score line, where a player can see and tap them, also with the
// floor raised for the banner.
TEST_F(QuickSearch, HeapSettlesInsideTheVisibleBoardAtEveryTileScale) {
  AddMediator();
  // The fewest and the most tiles at each of the three scales: 1 and 7 at the template's, 8 and 12
  // at 0.7, 13 and 15 at 0.55.
  for (int level : {1, 7, 8, 12, 13, 15}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Open(level);
    Run(10);
    Rect row = ui::CanvasRect(*engine.activeScene()->Find("TimeText"));
    // The edge of the time row at y + h, turned into a world height that the whole heap must stay
    // under.
    const float boardTop = CameraView::Main().ScreenToWorldPoint({0, row.y + row.h}).y;
    const float floorTop = engine.activeScene()
                               ->Find("ColliderBottom")
                               ->GetComponent<BoxCollider2D>()
                               ->WorldBounds()
                               .y +
                           engine.activeScene()
                               ->Find("ColliderBottom")
                               ->GetComponent<BoxCollider2D>()
                               ->WorldBounds()
                               .h;
    // Half the canvas width at 100 canvas units to a world unit: a canvas 480 wide would give 2.4.
    const float halfWidth = kCanvasWidth / 200;
    // Starts far below the board, so the first tile replaces it.
    float highest = -100;
    for (Grid* g : AllTiles()) {
      Rect b = g->gameObject().GetComponent<BoxCollider2D>()->WorldBounds();
      EXPECT_GT(b.x, -halfWidth) << g->Number;
      EXPECT_LT(b.x + b.w, halfWidth) << g->Number;
      // Lets a tile sink slightly into the floor, as resting bodies may in a physics step.
      EXPECT_GT(b.y, floorTop - 0.05f) << g->Number;
      highest = std::max(highest, b.y + b.h);
      // However the tile landed, its number reads at most 45 degrees off upright.
      float tilt = math::DeltaAngle(0, g->Text_Number->gameObject().rotation());
      // DeltaAngle is the shortest signed turn, so a rotation of 350 degrees counts as 10 off
      // upright. Half a degree is slack.
      EXPECT_LE(std::abs(tilt), 45.5f) << g->Number;
    }
    EXPECT_LT(highest, boardTop);
  }
}

TEST_F(QuickSearch, WrongTapCostsFiveSecondsAndNamesTheHighestTile) {
  QuickSearchSkillController& c = Open(1);
  Run(5);
  ASSERT_FALSE(c.PopUpWrongHit->activeSelf());
  float before = gm->TimeRemain;
  TapTile(*Tile(4));
  EXPECT_NEAR(gm->TimeRemain, before - 5, 0.1);
  EXPECT_TRUE(c.PopUpWrongHit->activeSelf());
  EXPECT_EQ(c._NumberFind->text, "Wrong hit.Go Reverse... Blast: 10");
  // A wrong tap costs time only: the tile stays and the score does not move.
  EXPECT_EQ(c.ListGrid.size(), 10u);
  EXPECT_EQ(gm->Score, 0);
  ASSERT_NE(Tile(4), nullptr);

  // The panel does not stop the game: right taps go on while it is open.
  TapTile(*Tile(10));
  EXPECT_EQ(gm->Score, 10);
  // Gives tile 10 time to shrink away, so that it cannot take the tap meant for tile 9.
  Run(0.5);
  TapTile(*Tile(9));
  EXPECT_EQ(gm->Score, 20);
  EXPECT_TRUE(c.PopUpWrongHit->activeSelf());

  // Its button closes it.
  Run(0.5);
  TapCanvas(ui::CanvasRect(*c.PopUpWrongHit->Find("ButtonGotIt")).Center());
  EXPECT_FALSE(c.PopUpWrongHit->activeSelf());
}

TEST_F(QuickSearch, RightTapScoresAndTheTileShrinksAwayStillTappable) {
  QuickSearchSkillController& c = Open(2);
  Run(5);
  float before = gm->TimeRemain;
  Grid* top = Tile(15);
  // The handle turns false once the object is destroyed, which the last check relies on. The plain
  // pointer must not be used after that.
  Handle<GameObject> topObj(top->gameObject());
  TapTile(*top);
  EXPECT_EQ(gm->Score, 10);
  // The tile leaves the list at the tap, before its object is gone, so 14 is the target from here
  // on.
  EXPECT_EQ(c.FindMaxValueInList(), 14);
  EXPECT_EQ(c.ListGrid.size(), 14u);
  ASSERT_TRUE(topObj);
  EXPECT_LT(topObj->localScale.x, 1.f);

  // Hit again while it shrinks: it is no longer the highest, so it is a wrong tap.
  TapCanvas(CameraView::Main().WorldToScreenPoint(topObj->position()));
  // Measured from before the first tap: the right tap cost nothing and the second cost five
  // seconds. The wider tolerance covers the running time of two taps.
  EXPECT_NEAR(gm->TimeRemain, before - 5, 0.2);
  EXPECT_EQ(c._NumberFind->text, "Wrong hit.Go Reverse... Blast: 14");
  EXPECT_EQ(gm->Score, 10);

  Run(0.3);
  EXPECT_FALSE(topObj);
}

TEST_F(QuickSearch, TappingEveryTileFromTheTopWinsAndRaisesTheRecordByOne) {
  // Level 1 replayed after level 4 was cleared: the record still rises by one.
  PlayerPrefs::SetInt(GameConsts::NUMBER_POP_LV_MAX, 5);
  QuickSearchSkillController& c = Open(1);
  Run(5);
  for (int n = 10; n >= 1; --n) {
    ASSERT_TRUE(OpenPopups().empty()) << n;
    // Looked up and aimed afresh each time, because the heap drops as tiles leave it. The pause
    // after it is shorter than the shrinking may take, so quick tapping is covered too.
    TapTile(*Tile(n));
    Run(0.1);
  }
  EXPECT_TRUE(c.ListGrid.empty());
  EXPECT_TRUE(Play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::NUMBER_POP_LV_MAX), 6);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupComplete"});
  EXPECT_EQ(gm->Score, 100);
  EXPECT_EQ(GameMessageManager::Instance->popupComplete->Score_Win->text, "100");

  // The clock stops with the win, and nothing more is counted.
  float left = gm->TimeRemain;
  Run(2);
  EXPECT_FLOAT_EQ(gm->TimeRemain, left);
  EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::NUMBER_POP_LV_MAX), 6);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupComplete"});
}

TEST_F(QuickSearch, RunningOutOfTimeFailsAndWritesNothing) {
  PlayerPrefs::SetInt(GameConsts::NUMBER_POP_LV_MAX, 1);
  QuickSearchSkillController& c = Open(1);
  Run(5);
  TapTile(*Tile(10));
  // Five seconds have already run, so another full base time is sure to pass the end of level 1.
  Run(kBase);
  EXPECT_TRUE(Play().isGameEnded);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupFail"});
  EXPECT_EQ(GameMessageManager::Instance->popupFail->Score->text, "10");
  EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::NUMBER_POP_LV_MAX), 1);
  // Taps on the board are no longer handled.
  size_t left = c.ListGrid.size();
  // Tile 9 would be the right tap if the game were still on, so a press that got through would cut
  // the list from nine to eight.
  InputOf(engine).PointerDown(
      CameraView::Main().WorldToScreenPoint(Tile(9)->gameObject().position()));
  engine.Tick(kFrame);
  EXPECT_EQ(c.ListGrid.size(), left);
}

TEST_F(QuickSearch, PenaltyBelowZeroLosesOnTheNextFrameWithoutAnotherTap) {
  Open(1);
  Run(5);
  // Three seconds less the penalty of five gives -2. The last check shows that the clock is not
  // held at zero.
  gm->TimeRemain = 3;
  TapTile(*Tile(1));
  EXPECT_TRUE(Play().isGameEnded);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupFail"});
  EXPECT_LE(gm->TimeRemain, -1.9f);
}

// A press on the wrong-tap panel belongs to the panel: a tile behind it is
// not tapped, so closing the panel never costs time.
TEST_F(QuickSearch, PressOnTheWrongTapPanelDoesNotReachTilesBehindIt) {
  QuickSearchSkillController& c = Open(1);
  Run(5);
  TapTile(*Tile(3));
  ASSERT_TRUE(c.PopUpWrongHit->activeSelf());
  float before = gm->TimeRemain;
  Vec2 button = ui::CanvasRect(*c.PopUpWrongHit->Find("ButtonGotIt")).Center();
  // Tile 10 (the right one) and tile 2 (a wrong one) put right behind the button.
  for (int n : {2, 10}) {
    Grid* g = Tile(n);
    // A static body neither falls nor gets pushed, so the tile stays behind the button for the
    // tap.
    g->gameObject().GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    g->gameObject().setPosition(CameraView::Main().ScreenToWorldPoint(button));
    TapCanvas(button);
    // A press that reached tile 2 would cost five seconds, and one that reached tile 10 would
    // shorten the list.
    EXPECT_NEAR(gm->TimeRemain, before, 0.1) << n;
    EXPECT_EQ(c.ListGrid.size(), 10u) << n;
    EXPECT_FALSE(c.PopUpWrongHit->activeSelf()) << n;
    // Opens the panel again for the next tile, since the tap has just closed it.
    c.ShowTarget();
    before = gm->TimeRemain;
  }
}

struct FloorRow {
  const char* name;
  bool withAds;
  NetworkReachability net;
  float raise;
};

TEST_F(QuickSearch, FloorRisesByOneHundredOnlyWhenTheMediatorIsOnline) {
  const FloorRow rows[] = {
      {"online with ads", true, NetworkReachability::ReachableViaLocalAreaNetwork, 100},
      {"carrier network", true, NetworkReachability::ReachableViaCarrierDataNetwork, 100},
      {"offline with ads", true, NetworkReachability::NotReachable, 0},
      {"online, no ads", false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
  };
  for (const FloorRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Set before the load, because the floor takes its height in the scene's first tick.
    engine.reachability = row.net;
    if (row.withAds) AddMediator();
    h.Load(1);
    GameObject* floor = engine.activeScene()->Find("ColliderBottom");
    ASSERT_NE(floor, nullptr);
    // Load has not run a frame yet, so this is the height as laid out in the scene. The tick below
    // applies the rise.
    float sceneY = floor->localPosition.y;
    engine.Tick(0.001);
    EXPECT_FLOAT_EQ(floor->localPosition.y, sceneY + row.raise);
    // Without this the mediator would live on into the next row, and the row without ads would
    // still find one. The tick after it lets the removal take effect.
    if (ZelAds* ads = ZelAds::instance.get()) Destroy(&ads->gameObject());
    engine.Tick(0.001);
  }
}

}  // namespace
}  // namespace mg
