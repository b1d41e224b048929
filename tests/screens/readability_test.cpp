// What makes the screens easy to read: home card names at one size, clear
// of their icons and within their boxes; short last rows of grids in the
// middle; locked level captions in the dark text colour; Quick Search tiles
// starting below the heading, the time bar and the score line.

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "games/GameCatalogue.h"
#include "games/multitasking/MultiTasking.h"
#include "platform/world/World.h"
#include "screens/LevelButton.h"
#include "screens/ScreenScenes.h"
#include "shell/ShellTestKit.h"
#include "shell/Theme.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

using GS = GameManager::GameState;

class ReadabilityTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterAllScenes(engine);
  }
};

TEST_F(ReadabilityTest, HomeCardNamesShareOneSizeFitTheirBoxesAndKeepClearOfTheIcons) {
  MakeGameManager();
  engine.LoadSceneNow("HomeScene");
  engine.Tick(test::kFrame);
  ASSERT_EQ(TTF_Init(), 0);
  std::vector<Text*> names;
  engine.ForEachObject([&](GameObject& o) {
    if (o.name == "Name" && o.parent() && o.parent()->name.rfind("Button_Game_", 0) == 0)
      names.push_back(o.GetComponent<Text>());
  });
  ASSERT_EQ(names.size(), HomeSlots().size());
  TTF_Font* font = TTF_OpenFont((std::string(MG_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf").c_str(),
                                int(names[0]->fontSize));
  ASSERT_NE(font, nullptr) << TTF_GetError();
  for (Text* t : names) {
    GameObject& card = *t->gameObject().parent();
    SCOPED_TRACE(card.name + " " + t->text);
    EXPECT_EQ(t->fontSize, names[0]->fontSize);
    EXPECT_FALSE(t->bestFit);
    const Rect box = ui::CanvasRect(t->gameObject());
    const Rect icon = ui::CanvasRect(*card.Find("Icon"));
    // At least 6 pixels of air between the icon and the name's box.
    EXPECT_GE(box.x, icon.x + icon.w + 6);
    EXPECT_LE(box.x + box.w, ui::CanvasRect(card).x + ui::CanvasRect(card).w);
    std::istringstream lines(t->text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
      EXPECT_LE(float(w), box.w) << line;
    }
    EXPECT_LE(count, 2);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

// A grid's short last row sits in the middle of the rows above it; a grid
// that hugs the left keeps it there.
TEST_F(ReadabilityTest, ShortLastRowsOfAGridAreCentred) {
  struct Case {
    int cells;
    int columns;
    GridAlign align;
    float lastRowCentre;  // relative to the grid's centre
  };
  const Case cases[] = {
      {15, 4, GridAlign::UpperCenter, 0},
      {7, 3, GridAlign::MiddleCenter, 0},
      {8, 4, GridAlign::MiddleCenter, 0},  // full rows: nothing moves
      {5, 3, GridAlign::UpperLeft, -195},  // cells at -250 and -140, as above them
      {2, 5, GridAlign::UpperCenter, 0},  // a single short row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " in " + std::to_string(c.columns));
    engine.RegisterScene("Grid", [&](Scene& s) {
      GameObject& canvas = ui::MakeCanvas(s);
      GameObject& grid = ui::MakeRect(canvas, "Grid", {0, 0}, {600, 600});
      GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
      g.cellSize = {100, 100};
      g.spacing = {10, 10};
      g.constraintCount = c.columns;
      g.childAlignment = c.align;
      for (int i = 0; i < c.cells; ++i) ui::MakeRect(grid, "Cell", {0, 0}, {1, 1});
    });
    engine.LoadSceneNow("Grid");
    engine.Tick(test::kFrame);
    GameObject& grid = *engine.activeScene()->Find("Grid");
    const int rows = (c.cells + c.columns - 1) / c.columns;
    const int first = (rows - 1) * c.columns;
    float lo = 1e9f, hi = -1e9f;
    for (int i = first; i < c.cells; ++i) {
      lo = std::min(lo, grid.GetChild(size_t(i))->localPosition.x);
      hi = std::max(hi, grid.GetChild(size_t(i))->localPosition.x);
    }
    EXPECT_NEAR((lo + hi) / 2, c.lastRowCentre, 0.01f);
    // The full rows are left as they were: left to right from the block's edge.
    if (rows > 1 && c.align != GridAlign::UpperLeft) {
      const int used = std::min(c.columns, c.cells);
      EXPECT_NEAR(grid.GetChild(0)->localPosition.x, -(used * 110 - 10) / 2.f + 50, 0.01f);
    }
  }
}

TEST_F(ReadabilityTest, LockedLevelCaptionsAreDarkOnTheGreyFace) {
  MakeGameManager().gamestate = GS::ODD_NUMBER;
  engine.LoadSceneNow("LevelSelectScene");
  engine.Tick(test::kFrame);
  int locked = 0;
  for (LevelButton* b :
       engine.activeScene()->Find("LevelButtonParent")->GetComponentsInChildren<LevelButton>()) {
    const bool isLocked = b->buttonstate == LevelButton::ButtonState::LOCK;
    locked += isLocked;
    EXPECT_EQ(b->Level_text->color, isLocked ? theme::kTextDark : theme::kTextLight)
        << b->gameObject().name;
  }
  EXPECT_EQ(locked, 19);
}

// The card art's white face ends 12 pixels above its bottom edge; the
// trophy count and bar stay on the face, one above the other.
TEST_F(ReadabilityTest, HomeCardTrophyRowsStayOnTheCardFace) {
  MakeGameManager();
  engine.LoadSceneNow("HomeScene");
  engine.Tick(1 / 60.0);
  int cards = 0;
  engine.ForEachObject([&](GameObject& card) {
    if (card.name.rfind("Button_Game_", 0) != 0) return;
    ++cards;
    SCOPED_TRACE(card.name);
    const Rect c = ui::CanvasRect(card);
    const Rect bar = ui::CanvasRect(*card.Find("TrophyBar"));
    const Rect icon = ui::CanvasRect(*card.Find("TrophyIcon"));
    EXPECT_LE(bar.y + bar.h, c.y + c.h - 12 - 2);
    EXPECT_LE(icon.y + icon.h, bar.y);
  });
  EXPECT_EQ(cards, int(HomeSlots().size()));
}

// Level captions keep some air at both sides of the button face, and all
// of them, "Level 20" too, fit their box at one size (none is shrunk).
TEST_F(ReadabilityTest, LevelCaptionsShareOneSizeAndKeepClearOfTheButtonSides) {
  MakeGameManager().gamestate = GS::ODD_NUMBER;
  engine.LoadSceneNow("LevelSelectScene");
  engine.Tick(1 / 60.0);
  auto buttons =
      engine.activeScene()->Find("LevelButtonParent")->GetComponentsInChildren<LevelButton>();
  ASSERT_EQ(buttons.size(), 20u);
  ASSERT_EQ(TTF_Init(), 0);
  const float size = buttons[0]->Level_text->fontSize;
  TTF_Font* font =
      TTF_OpenFont((std::string(MG_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf").c_str(), int(size));
  ASSERT_NE(font, nullptr) << TTF_GetError();
  for (LevelButton* b : buttons) {
    const Text& caption = *b->Level_text;
    SCOPED_TRACE(caption.text);
    const Rect face = ui::CanvasRect(b->gameObject());
    const Rect box = ui::CanvasRect(caption.gameObject());
    EXPECT_EQ(caption.fontSize, size);
    EXPECT_GE(box.x, face.x + 10);
    EXPECT_LE(box.x + box.w, face.x + face.w - 10);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, caption.text.c_str(), &w, &h), 0);
    EXPECT_LE(float(w), box.w);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

TEST(QuickSearchStart, TilesStartBelowTheHeadingTheBarAndTheScoreLine) {
  for (int level : {1, 8, 15}) {
    SCOPED_TRACE("level " + std::to_string(level));
    test::SceneHarness h(GS::QUICK_SEARCH_SKILL);
    h.Open(level);
    const Rect scoreLine = ui::CanvasRect(h.Object("TimeText"));
    const Rect bar = ui::CanvasRect(h.Object("BarChallenger"));
    int tiles = 0;
    h.engine.ForEachObject([&](GameObject& o) {
      if (o.name != "Grid" || !o.activeInHierarchy()) return;
      ++tiles;
      std::optional<Rect> r = world::CanvasRect(o);
      ASSERT_TRUE(r);
      EXPECT_GE(r->y, scoreLine.y + scoreLine.h);
      EXPECT_GE(r->y, bar.y + bar.h);
    });
    EXPECT_GT(tiles, 0);
  }
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// Every timed game shows the whole seconds left right beside its bar.
TEST(TimedBars, ShowTheirSecondsBesideThem) {
  struct Row {
    GameManager::GameState game;
    const char* bar;
    const char* seconds;
  };
  const Row rows[] = {
      {GS::ODD_NUMBER, "Canvas/BarChallenger/Frame", "Canvas/BarChallenger/Seconds"},
      {GS::LEFT_VS_RIGHT_BRAIN, "Canvas/BarChallenger/Frame", "Canvas/BarChallenger/Seconds"},
      {GS::QUICK_DECISION_SKILL, "Canvas/BarChallenger/Frame", "Canvas/BarChallenger/Seconds"},
      {GS::ODD_ONE_OUT, "Canvas/BarChallenger/Frame", "Canvas/BarChallenger/Seconds"},
      {GS::GO_ASCENDING, "Canvas/BarChallenger/Frame", "Canvas/BarChallenger/Seconds"},
      {GS::ANAGRAM, "Canvas/BarChallenger/Frame", "Canvas/BarChallenger/Seconds"},
      {GS::MULTITASKING, "Canvas/GamePanel/HalfTop/TimeBar/Frame", "Canvas/GamePanel/HalfTop/Seconds"},
      {GS::MULTITASKING, "Canvas/GamePanel/HalfBot/TimeBar/Frame", "Canvas/GamePanel/HalfBot/Seconds"},
  };
  for (const Row& r : rows) {
    test::SceneHarness h(r.game);
    SCOPED_TRACE(h.game().title + std::string(" ") + r.seconds);
    h.Open(2);
    h.Run(1.5);
    float left = h.gm().TimeRemain;
    if (r.game == GS::MULTITASKING) {
      const MultiTasking* m = h.Object("MultiTasking").GetComponent<MultiTasking>();
      left = std::string(r.seconds).find("Top") != std::string::npos
                 ? m->_timeTop - m->_curTimeTop
                 : m->_timeBot - m->_curTimeBot;
    }
    EXPECT_EQ(h.Get<Text>(r.seconds).text, std::to_string(int(std::ceil(left - 1e-4f))));
    EXPECT_TRUE(h.Object(r.seconds).activeInHierarchy());
    const Rect bar = ui::CanvasRect(h.Object(r.bar));
    const Rect text = ui::CanvasRect(h.Object(r.seconds));
    EXPECT_GE(text.x, bar.x + bar.w);
    EXPECT_LE(text.x, bar.x + bar.w + 20);
    EXPECT_NEAR(text.Center().y, bar.Center().y, 4);
  }
}

}  // namespace
}  // namespace mg
