// Every game played at its top level, drawn frame by frame only where its pixels changed (as
// the software window draws), shows what a whole redraw of the same frame shows.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/backend/headless/HeadlessBackend.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

using backend::HeadlessBackend;

// Pixels that differ between two surfaces of one size and format.
int DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
  int count = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rb =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) count += ra[x] != rb[x];
  }
  return count;
}

class DrawnInParts : public testing::TestWithParam<GameManager::GameState> {};

TEST_P(DrawnInParts, ShowsWhatAWholeRedrawShows) {
  const GameInfo& game = FindGame(GetParam());
  test::SceneHarness h(GetParam());
  h.Open(game.levels);
  HeadlessBackend parts, whole;
  ASSERT_TRUE(parts.Draw(h.engine));
  ASSERT_TRUE(whole.Draw(h.engine));
  parts.sceneRenderer()->SetIncremental(true);
  std::mt19937 taps(7);
  int checked = 0, partial = 0;
  // Play with no input for a while, then tap about (wrong answers open the fail popup) and
  // let the popup scale in and stand.
  for (int frame = 1; frame <= 420; ++frame) {
    if (frame > 150 && frame % 12 == 0 && h.TopPopup().empty())
      h.TapAt({float(std::uniform_int_distribution<>(30, 690)(taps)),
               float(std::uniform_int_distribution<>(180, 1150)(taps))});
    else
      h.engine.Tick(test::kFrame);
    // Both draw every frame: what art counts as moving depends on the frames seen.
    ASSERT_TRUE(parts.Draw(h.engine));
    ASSERT_TRUE(whole.Draw(h.engine));
    const int64_t redrawn = parts.sceneRenderer()->redrawnPixels();
    partial += redrawn < int64_t(kCanvasWidth) * int64_t(kCanvasHeight);
    if (frame % 15 != 0) continue;
    ASSERT_EQ(DifferentPixels(parts.surface(), whole.surface()), 0)
        << game.title << ", frame " << frame << ", popup '" << h.TopPopup() << "'";
    ++checked;
  }
  EXPECT_EQ(checked, 28);
  // Most frames change a part of the screen, if any.
  EXPECT_GT(partial, 200) << game.title;
}

std::vector<GameManager::GameState> GamesWithScenes() {
  std::vector<GameManager::GameState> out;
  for (const GameInfo& g : AllGames())
    if (g.build) out.push_back(g.state);
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, DrawnInParts, testing::ValuesIn(GamesWithScenes()),
                         [](const testing::TestParamInfo<GameManager::GameState>& info) {
                           return std::string(FindGame(info.param).name);
                         });

}  // namespace
}  // namespace mg
