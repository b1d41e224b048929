// Rules that every game scene keeps, checked on each scene of the game table.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "games/GameCatalogue.h"
#include "platform/automation/SceneDump.h"
#include "shell/GamePlayController.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

struct Opened {
  bool hasPlayController = false;
  int level = 0;
  nlohmann::json dump;
};

// The game opened at `level` in an engine of its own, after two seconds of
// play, with the dump's object numbers left out (they count every object the
// process made).
Opened OpenAt(GameManager::GameState game, int level) {
  test::SceneHarness h(game, 11);
  h.Open(level);
  h.Run(2);
  Opened out;
  out.hasPlayController = GamePlayController::instance.get() != nullptr;
  out.level = h.gm().Level;
  out.dump = automation::DumpScene(h.engine);
  for (auto& o : out.dump["objects"]) {
    o.erase("id");
    o.erase("parent");
  }
  return out;
}

// Next Level from level 20 opens the game at level 21. In every game scene that
// has a play controller, that must play level 20 again: the same board, clock
// and caption that level 20's button gives, draw for draw with the same seed.
// Games of 15 levels get there too, one Next Level after another.
TEST(NextLevelFromTheLast, PlaysLevelTwentyAgainBoardAndAll) {
  for (const GameInfo& g : AllGames()) {
    if (!g.build) continue;
    SCOPED_TRACE(g.name);
    const Opened raised = OpenAt(g.state, 21);
    // Focus Skill and Multitasking keep their own clocks and levels.
    if (!raised.hasPlayController) continue;
    const Opened last = OpenAt(g.state, 20);
    // 20, or 15 in the games that cap at their own last level.
    EXPECT_EQ(raised.level, last.level);
    const nlohmann::json patch = nlohmann::json::diff(last.dump, raised.dump);
    std::string firstChanges;
    for (size_t i = 0; i < patch.size() && i < 5; ++i) firstChanges += "\n  " + patch[i].dump();
    EXPECT_TRUE(patch.empty()) << patch.size() << " differences from level 20, first:"
                               << firstChanges;
  }
}

// The result popups show the run-long score, so a level starts from 0 whatever
// the game played before it scored.
TEST(ScoreOfTheLevel, StartsAtZeroWhateverTheGameBeforeScored) {
  for (const GameInfo& g : AllGames()) {
    // Fastest Fingers' scene plays nothing and never opens a popup.
    if (!g.build || g.state == GameManager::GameState::FASTEST_FINGERS) continue;
    SCOPED_TRACE(g.name);
    test::SceneHarness h(g.state);
    h.gm().Score = 300;
    h.Open(1);
    EXPECT_EQ(h.gm().Score, 0);
  }
}

}  // namespace
}  // namespace mg
