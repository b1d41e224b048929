#pragma once

// The home screen's controller: trophies, the game cards bound from the game table, the quit
// confirmation.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "shell/GameManager.h"

namespace mg {

// The home screen: clears the chosen game, turns the records into trophies
// and shows them, opens the level-select screen for the chosen game, and
// toggles the quit confirmation on the back key. Its sound switch is kept in
// the settings.
class HomeSceneController : public Component {
  MG_COMPONENT(HomeSceneController)
 public:
  static inline Handle<HomeSceneController> instance;
  Handle<Text> Trophies_Total;
  // One label and one bar per home slot (0 to 18).
  std::vector<Handle<Text>> Trophies_Game;
  std::vector<Handle<Image>> Trophies_FillAmount;
  Handle<GameObject> PopUpAreYourSureQuit;
  // The sound switch's picture.
  Handle<Image> SoundIcon;

  // Selects `state` and opens the level-select screen. The home cards are bound to it from
  // the game table; the handlers below are the same call under the names scripts use.
  void Choose(GameManager::GameState state);

  void Button_Game_1();
  void Button_Game_2();
  void Button_Game_3();
  void Button_Game_4();
  void Button_Game_5();
  void Button_Game_6();
  void Button_Game_7();
  void Button_Game_9();
  void Button_Game_10();
  void Button_Game_11();
  void Button_Game_12();
  void Button_Game_13();
  void Button_Game_14();
  void Button_Game_15();
  void Button_Game_16();
  void Button_Game_17();
  void Button_Game_18();
  void Button_Game_19();
  void Button_Game_20();

  void SaveTrophies();
  void TrophiesProcess();
  void Button_Yes();
  void Button_No();
  // Switches the sound off or on, and keeps the choice.
  void Button_Sound();
  static const char* SoundSprite(bool on) { return on ? "icon_sound_on" : "icon_sound_off"; }

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

  const std::vector<int>& trophies() const { return _Trophies_Game; }
  const std::vector<float>& trophiesMax() const { return _Trophies_Max; }

 private:
  std::vector<int> _Trophies_Game;
  std::vector<float> _Trophies_Max;
};

}  // namespace mg
