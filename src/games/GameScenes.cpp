#include "games/GameScenes.h"

#include "games/anagram/AnagramScene.h"
#include "games/concentration/ConcentrationScene.h"
#include "games/focus_skill/FocusSkillScene.h"
#include "games/go_ascending/GoAscendingScene.h"
#include "games/grid_challenge/GridChallengeScene.h"
#include "games/left_vs_right_brain/LeftVsRightBrainScene.h"
#include "games/memory_power/MemoryPowerScene.h"
#include "games/multitasking/MultitaskingScene.h"
#include "games/odd_number/OddNumberScene.h"
#include "games/odd_one_out/OddOneOutScene.h"
#include "games/placeholder/FastestFingersScene.h"
#include "games/placeholder/PlaceholderScene.h"
#include "games/quick_decision/QuickDecisionScene.h"
#include "games/quick_search/QuickSearchScene.h"
#include "games/remember_faces/RememberFacesScene.h"
#include "games/speed_moving/SpeedMovingScene.h"
#include "games/word_memory/WordMemoryScene.h"
#include "screens/ScreenScenes.h"

namespace mg {

void RegisterGameScenes(Engine& e) {
  e.RegisterScene("LoadingGameScene", BuildLoadingScene);
  e.RegisterScene("HomeScene", BuildHomeScene);
  e.RegisterScene("LevelSelectScene", BuildLevelSelectScene);

  // One line per game scene; replace a placeholder by the game's builder.
  RegisterQuickSearchScene(e);
  RegisterLeftVsRightBrainScene(e);
  RegisterMemoryPowerScene(e);
  RegisterRememberFacesScene(e);
  RegisterConcentrationScene(e);
  RegisterMultitaskingScene(e);
  RegisterFocusSkillScene(e);
  e.RegisterScene("11-OddNumber", BuildOddNumberScene);
  RegisterQuickDecisionScene(e);
  RegisterGridChallengeScene(e);
  RegisterWordMemoryScene(e);
  RegisterGoAscendingScene(e);
  RegisterOddOneOutScene(e);
  RegisterSpeedMovingScene(e);
  RegisterAnagramScene(e);
  e.RegisterScene("23-FastestFingers", BuildFastestFingersScene);
}

const char* StartSceneName() { return "LoadingGameScene"; }

}  // namespace mg
