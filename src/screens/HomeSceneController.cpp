#include "screens/HomeSceneController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/ZelAds.h"
#include "games/GameCatalogue.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/GameConsts.h"
#include "shell/SoundSetting.h"

namespace mg {
namespace {

using GS = GameManager::GameState;

// 10 × v in 64 bits, held to the int range: a record can be anything a settings file says.
int TenTimes(int64_t v) {
  // A record of 300,000,000 gives 3,000,000,000 here, which is cut to 2,147,483,647 instead of
  // overflowing an int.
  return int(std::clamp<int64_t>(10 * v, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()));
}

}  // namespace

void HomeSceneController::Choose(GameManager::GameState state) {
  // Set before the load, because the level-select screen looks up the game by this state.
  if (GameManager* gm = GameManager::Instance.get()) gm->gamestate = state;
  SceneManager::LoadScene("LevelSelectScene");
}

// The button numbers skip 8 and are not slot indexes; BindHomeButton matches them by name to a
// slot's homeButton.
void HomeSceneController::Button_Game_1() { Choose(GS::QUICK_SEARCH_SKILL); }
void HomeSceneController::Button_Game_2() { Choose(GS::LEFT_VS_RIGHT_BRAIN); }
void HomeSceneController::Button_Game_3() { Choose(GS::MEMORY_POWER); }
void HomeSceneController::Button_Game_4() { Choose(GS::REMEMBER_FACES); }
void HomeSceneController::Button_Game_5() { Choose(GS::CONCENTRATION); }
void HomeSceneController::Button_Game_6() { Choose(GS::MATH_SKILL); }
void HomeSceneController::Button_Game_7() { Choose(GS::MULTITASKING); }
void HomeSceneController::Button_Game_9() { Choose(GS::FOCUS_SKILL); }
void HomeSceneController::Button_Game_10() { Choose(GS::ODD_NUMBER); }
void HomeSceneController::Button_Game_11() { Choose(GS::MEMORY_MATCH); }
void HomeSceneController::Button_Game_12() { Choose(GS::QUICK_DECISION_SKILL); }
void HomeSceneController::Button_Game_13() { Choose(GS::GRID_CHALLENGE); }
void HomeSceneController::Button_Game_14() { Choose(GS::WORD_MEMORY_CHALLENGE); }
void HomeSceneController::Button_Game_15() { Choose(GS::ROTATION_MEMORY); }
void HomeSceneController::Button_Game_16() { Choose(GS::GO_ASCENDING); }
void HomeSceneController::Button_Game_17() { Choose(GS::ODD_ONE_OUT); }
void HomeSceneController::Button_Game_18() { Choose(GS::SPEED_MOVING); }
void HomeSceneController::Button_Game_19() { Choose(GS::ANAGRAM); }
void HomeSceneController::Button_Game_20() { Choose(GS::FASTEST_FINGERS); }

void HomeSceneController::Start() {
  // Both lists take their length from the labels, so TrophiesProcess can index them by slot.
  _Trophies_Game.assign(Trophies_Game.size(), 0);
  _Trophies_Max.assign(Trophies_Game.size(), 0.f);
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->gamestate = GS::NONE;
  SaveTrophies();
  TrophiesProcess();
  // Held by the run-long manager, so that leaving home within the 2 s does
  // not cancel the banner request.
  GameObject& owner = gm ? gm->gameObject() : gameObject();
  Tween::DelayedCall(owner, 2.f, [] {
    if (ZelAds* ads = ZelAds::instance.get()) ads->ShowBanner();
  });
}

void HomeSceneController::SaveTrophies() {
  int64_t sum = 0;
  for (const GameInfo* g : HomeSlots()) {
    int v = PlayerPrefs::GetInt(g->recordKey, 0);
    PlayerPrefs::SetInt(g->trophyKey, TenTimes(v));
    sum += v;
  }
  // The stored total is the plain sum of the records, unlike the tenfold count stored per game;
  // the label multiplies it, so records 3 and 5 store 8 and show 80.
  PlayerPrefs::SetInt(GameConsts::TROPHIES_TOTAL,
                      int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max())));
  int total = PlayerPrefs::GetInt(GameConsts::TROPHIES_TOTAL, 0);
  if (Text* t = Trophies_Total.get()) t->text = "Your Trophies: " + std::to_string(TenTimes(total));
  PlayerPrefs::Save();
}

void HomeSceneController::TrophiesProcess() {
  const auto& slots = HomeSlots();
  // The scene provides one label and one bar per slot; a shorter list shows fewer.
  size_t n = std::min({slots.size(), Trophies_Game.size(), _Trophies_Game.size()});
  for (size_t k = 0; k < n; ++k) {
    int c = PlayerPrefs::GetInt(slots[k]->trophyKey, 0);
    _Trophies_Game[k] = c;
    if (Text* t = Trophies_Game[k].get()) t->text = std::to_string(c);
    float m = float(slots[k]->levels);
    _Trophies_Max[k] = m;
    if (k < Trophies_FillAmount.size())
      if (Image* bar = Trophies_FillAmount[k].get()) bar->fillAmount = float(c) / (m * 10.f);
  }
}

void HomeSceneController::Button_Yes() { Application::Quit(0); }

void HomeSceneController::Button_No() {
  if (GameObject* p = PopUpAreYourSureQuit.get()) p->SetActive(false);
}

void HomeSceneController::Button_Sound() {
  SetSoundOn(!SoundOn());
  // SoundOn() is asked again after the switch, so the icon follows the setting itself.
  if (Image* icon = SoundIcon.get()) icon->sprite = SoundSprite(SoundOn());
}

void HomeSceneController::Update() {
  if (!Input::GetKeyUp(KeyCode::Escape)) return;
  if (GameObject* p = PopUpAreYourSureQuit.get()) p->SetActive(!p->activeSelf());
}

void HomeSceneController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Trophies_Total);
  MG_FIELD(v, Trophies_Game);
  MG_FIELD(v, _Trophies_Game);
  MG_FIELD(v, Trophies_FillAmount);
  MG_FIELD(v, PopUpAreYourSureQuit);
  MG_FIELD(v, _Trophies_Max);
  // Repointed in copies, kept out of the dump so that the kept home dumps stay as they are.
  MG_COPY_ONLY(v, SoundIcon);
}

}  // namespace mg
