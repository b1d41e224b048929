#include "games/GameScenes.h"

#include "games/GameCatalogue.h"

namespace mg {

void RegisterGameScenes(Engine& e) {
  // Rows sharing a scene leave the builder to the first.
  for (const GameInfo& g : AllGames())
    if (g.build) e.RegisterScene(g.scene, g.build);
}

}  // namespace mg
