#include "games/GameScenes.h"

#include "games/GameCatalogue.h"
#include "screens/ScreenScenes.h"

namespace mg {

void RegisterGameScenes(Engine& e) {
  e.RegisterScene("LoadingGameScene", BuildLoadingScene);
  e.RegisterScene("HomeScene", BuildHomeScene);
  e.RegisterScene("LevelSelectScene", BuildLevelSelectScene);
  // Every game scene from its row of the table; rows sharing a scene leave
  // the builder to the first.
  for (const GameInfo& g : AllGames())
    if (g.build) e.RegisterScene(g.scene, g.build);
}

const char* StartSceneName() { return "LoadingGameScene"; }

}  // namespace mg
