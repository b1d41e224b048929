#include "screens/ScreenScenes.h"

#include <algorithm>

#include "ads/AdObjects.h"
#include "games/GameCatalogue.h"
#include "games/GameScenes.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "screens/HomeSceneController.h"
#include "screens/LevelButton.h"
#include "screens/LevelSelectController.h"
#include "screens/LoadingSceneController.h"
#include "screens/WorkoutScreens.h"
#include "shell/GameManager.h"
#include "shell/SaveWarning.h"
#include "shell/SoundSetting.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
               Vec2 size, Color tint = Color::White()) {
  Image& img = ui::MakeImage(parent, name, sprite, at, size, tint);
  img.raycastTarget = false;
  return img;
}

// The name on two lines, split at the space nearest the middle; the two
// names of one long word are split by hand, so that every card name fits
// at the one type size.
std::string TwoLines(const std::string& title) {
  if (title == "Concentration") return "Concen-\ntration";
  if (title == "Multitasking") return "Multi-\ntasking";
  size_t best = std::string::npos;
  for (size_t i = 0; i < title.size(); ++i) {
    if (title[i] != ' ') continue;
    auto off = [&](size_t k) {
      return k > title.size() / 2 ? k - title.size() / 2 : title.size() / 2 - k;
    };
    if (best == std::string::npos || off(i) < off(best)) best = i;
  }
  if (best == std::string::npos) return title;
  return title.substr(0, best) + "\n" + title.substr(best + 1);
}

// The home card's parts, in card pixels from its centre (the card is 222 wide).
constexpr float kCardIcon = 60;
constexpr float kCardIconX = -73;
constexpr float kCardNameX = 35;
constexpr float kCardNameWidth = 140;
constexpr float kCardNameSize = 21;
// The card's white face ends 12 pixels above its bottom (a shadow band
// below); the bar sits on the face, clear of that band.
constexpr float kCardTrophyY = 16;
constexpr float kCardBarY = 40;

// One home card: icon, name, trophy count and bar. The card is the button.
void MakeGameCard(GameObject& grid, HomeSceneController& home, const GameInfo& g, Vec2 at,
                  Vec2 size) {
  Button& b = ui::MakeButton(grid, g.homeButton, "panel", "", at, size);
  GameObject& card = b.gameObject();
  Picture(card, "Icon", g.icon, {kCardIconX, -6}, {kCardIcon, kCardIcon});
  float right = 40;
  // One size for every name, none shrunk to fit: the longest line fits the
  // box, which starts clear of the icon.
  Text& name = ui::MakeText(card, "Name", TwoLines(g.title), {kCardNameX, -26},
                            {kCardNameWidth, 56}, kCardNameSize, theme::kTextDark);
  name.bold = true;
  name.wrap = false;
  Picture(card, "TrophyIcon", "icon_trophy", {right - 46, kCardTrophyY}, {28, 28});
  Text& count = ui::MakeText(card, "Trophies", "0", {right + 16, kCardTrophyY}, {90, 32}, 26,
                             theme::kTextTitle);
  count.bold = true;
  count.alignment = TextAlign::MiddleLeft;
  GameObject& bar =
      Picture(card, "TrophyBar", "trophy_bar_frame", {right, kCardBarY}, {128, 14}).gameObject();
  Image& fill = Picture(bar, "Fill", "trophy_bar_fill", {0, 0}, {122, 8});
  fill.type = ImageType::Filled;
  fill.fillAmount = 0;
  home.Trophies_Game.emplace_back(&count);
  home.Trophies_FillAmount.emplace_back(&fill);
}

}  // namespace

void BuildLoadingScene(Scene& scene) {
  scene.CreateObject("GameManager").AddComponent<GameManager>();
  CreatePersistentAdObjects(scene);

  GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
  Picture(canvas, "Background", "", {0, 0}, {kCanvasWidth, kCanvasHeight}, theme::kBgLoading);
  style::Title(canvas, "GameName", "Mind Gym", {0, -430}, {600, 110}, 84);
  Text& tagline = ui::MakeText(canvas, "Tagline", "Brain training, one minute at a time", {0, -350},
                               {620, 44}, 30, theme::kTextMuted);
  tagline.bestFit = true;
  // A soft white frame keeps the picture's square edges from looking cut out.
  GameObject& frame = Picture(canvas, "ArtFrame", "white_round", {0, 20}, {426, 556}).gameObject();
  Picture(frame, "LoadingArt", "loading_art", {0, 0}, {390, 520});
  Text& loading =
      ui::MakeText(canvas, "LoadingText", "Loading...", {0, 380}, {400, 50}, 36, theme::kTextTitle);
  loading.bold = true;

  scene.CreateObject("LoadingSceneController").AddComponent<LoadingSceneController>();
}

void BuildHomeScene(Scene& scene) {
  // The title is at the very top; the bottom is free (no banner here).
  SaveWarning::PlaceAtBottomIn(scene.name());
  GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
  style::Background(canvas, "bg_home");
  style::Title(canvas, "Title", "Mind Gym", {0, -592}, {600, 80}, 64);
  Text& sub = ui::MakeText(canvas, "Subtitle", "Pick a game and train your brain", {0, -540},
                           {600, 36}, 26, theme::kTextMuted);
  sub.bestFit = true;

  GameObject& controllerObj = scene.CreateObject("HomeSceneController");
  HomeSceneController& home = controllerObj.AddComponent<HomeSceneController>();

  // The sound switch, top right, level with the title.
  Button& sound = ui::MakeButton(canvas, "SoundButton", HomeSceneController::SoundSprite(SoundOn()),
                                 "", {294, -582}, {84, 84});
  sound.SetOnClick("Button_Sound", [&home] { home.Button_Sound(); });
  home.SoundIcon = Handle<Image>(sound.gameObject().GetComponent<Image>());

  // The trophy total shares its row with today's workout.
  GameObject& totalPill =
      Picture(canvas, "TotalPanel", "white_round", {-192, -476}, {306, 64}).gameObject();
  Picture(totalPill, "Icon", "icon_cup", {-120, 0}, {44, 44});
  Text& total = ui::MakeText(totalPill, "Trophies_Total", "Your Trophies: 0", {26, 0}, {232, 50},
                             32, theme::kTextTitle);
  total.bold = true;
  total.bestFit = true;
  total.wrap = false;
  home.Trophies_Total = Handle<Text>(&total);
  AddWorkoutCard(canvas);

  // Three columns of seven rows fit the screen above the banner without scrolling.
  const Vec2 cell{222, 124};
  const Vec2 gap{9, 10};
  const float top = -432;
  GameObject& grid = ui::MakeRect(canvas, "Games", {0, 60}, {690, 950});
  const auto& slots = HomeSlots();
  for (size_t k = 0; k < slots.size(); ++k) {
    int col = int(k % 3), row = int(k / 3);
    // The last row holds one card; centre it.
    if (k + 1 == slots.size() && col == 0) col = 1;
    Vec2 at{(col - 1) * (cell.x + gap.x), top + row * (cell.y + gap.y) + cell.y / 2 - 60};
    MakeGameCard(grid, home, *slots[k], at, cell);
    Button* b = grid.GetChild(k)->GetComponent<Button>();
    // Bound under the handler's name, which dumps and scripts show.
    b->SetOnClick(slots[k]->homeButton, [&home, state = slots[k]->state] { home.Choose(state); });
  }

  // The quit confirmation, above everything.
  GameObject& popupCanvas = ui::MakeCanvas(scene, "PopupCanvas", 10);
  GameObject& quit =
      ui::MakeRect(popupCanvas, "PopUpAreYourSureQuit", {0, 0}, {kCanvasWidth, kCanvasHeight});
  style::Dim(quit);
  GameObject& panel = ui::MakeImage(quit, "Panel", "popup_panel", {0, 0}, {580, 440}).gameObject();
  Picture(panel, "Icon", "icon_quit", {0, -140}, {96, 96});
  style::Title(panel, "Title", "Leaving already?", {0, -56}, {500, 60}, 44);
  style::Body(panel, "Message", "Are you sure you want to quit?", {0, 6}, {500, 44}, 30);
  // Staying is the choice the screen invites; leaving is plain.
  Button& leave =
      style::LabelButton(panel, "Yes", "button_white", "Yes", {-120, 118}, {210, 92}, "glyph_quit");
  leave.SetOnClick("Button_Yes", [&home] { home.Button_Yes(); });
  if (Text* t = leave.gameObject().Find("Text")->GetComponent<Text>()) t->color = theme::kTextDark;
  if (Image* i = leave.gameObject().Find("Icon")->GetComponent<Image>()) i->color = theme::kTextDark;
  style::LabelButton(panel, "No", "button_green", "No", {120, 118}, {210, 92}, "glyph_back")
      .SetOnClick("Button_No", [&home] { home.Button_No(); });
  quit.SetActive(false);
  home.PopUpAreYourSureQuit = Handle<GameObject>(&quit);
}

void BuildLevelSelectScene(Scene& scene) {
  GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
  style::Background(canvas, "bg_home");

  GameObject& controllerObj = scene.CreateObject("LevelSelectController");
  LevelSelectController& ls = controllerObj.AddComponent<LevelSelectController>();
  ls.Tutorial_Main = TutorialHeadings();
  ls.Tutorial_Description = TutorialDescriptions();

  // Narrow enough to keep clear of the back arrow on its left.
  Text& heading = style::Title(canvas, "Tutorial_Main", "Choose a Level", {0, -566}, {500, 80}, 58);
  ls._Tutorial_Main = Handle<Text>(&heading);
  GameObject& card =
      ui::MakeImage(canvas, "TutorialPanel", "panel", {0, -410}, {660, 210}).gameObject();
  card.GetComponent<Image>()->raycastTarget = false;
  Picture(card, "HowToPlay", "icon_star", {-286, -70}, {40, 40});
  Text& how = ui::MakeText(card, "HowToPlayCaption", "How to play", {-138, -70}, {230, 36}, 26,
                           theme::kTextMuted);
  how.bold = true;
  how.alignment = TextAlign::MiddleLeft;
  Text& desc = style::Body(card, "Tutorial_Description",
                           "Tap a level to play it. Clear a level to unlock the next one.", {0, 18},
                           {600, 130}, 28);
  desc.alignment = TextAlign::UpperLeft;
  desc.bestFit = true;
  ls._Tutorial_Description = Handle<Text>(&desc);

  GameObject& grid = ui::MakeRect(canvas, "LevelButtonParent", {0, 130}, {660, 820});
  GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
  layout.cellSize = {136, 136};
  layout.spacing = {20, 20};
  layout.constraintCount = 4;
  layout.childAlignment = GridAlign::UpperCenter;
  ls.LevelButtonParent = Handle<GameObject>(&grid);

  // The level button template; copies are made by the controller.
  Button& tb = ui::MakeButton(canvas, "LevelButtonTemplate", "button_grey", "", {0, 0}, {140, 140});
  GameObject& t = tb.gameObject();
  LevelButton& lb = t.AddComponent<LevelButton>();
  lb.Cup = Handle<GameObject>(&Picture(t, "Cup", "icon_trophy", {0, -18}, {70, 70}).gameObject());
  lb.CupLock = Handle<GameObject>(
      &Picture(t, "CupLock", "icon_trophy", {0, -18}, {70, 70}, Color{0.64f, 0.68f, 0.78f, 0.45f})
           .gameObject());
  lb.Lock = Handle<GameObject>(&Picture(t, "Lock", "icon_lock", {0, -14}, {58, 58}).gameObject());
  lb.Clear =
      Handle<GameObject>(&Picture(t, "Clear", "icon_clear", {42, -44}, {46, 46}).gameObject());
  // Narrower than the face, with a size at which "Level 20" fits, so that
  // every caption is the same size and none touches the sides.
  Text& caption = ui::MakeText(t, "Level_text", "Level", {0, 38}, {112, 36}, 22, theme::kTextLight);
  caption.bold = true;
  caption.bestFit = true;
  lb.Level_text = Handle<Text>(&caption);
  t.SetActive(false);
  ls._LevelButton = Handle<GameObject>(&t);
  style::BackArrow(canvas);
}

bool OpenGameAtLevel(Engine& engine, const std::string& scene, int level, std::string* error) {
  const GameInfo* game = nullptr;
  for (const GameInfo& g : AllGames()) {
    if (!g.scene || scene != g.scene) continue;
    // A scene shared by several games belongs to the one the home screen offers.
    if (!game || (!game->homeButton && g.homeButton)) game = &g;
  }
  if (!game) {
    if (error) *error = "no game plays in the scene '" + scene + "'";
    return false;
  }
  if (level < 1 || level > game->levels) {
    if (error)
      *error = std::string(game->title) + " has levels 1 to " + std::to_string(game->levels) +
               ", not " + std::to_string(level);
    return false;
  }
  // The loading scene makes the run-long objects; it is replaced before anything is drawn.
  engine.LoadSceneNow("LoadingGameScene");
  GameManager* gm = GameManager::Instance.get();
  if (!gm) {
    if (error) *error = "the loading scene made no GameManager";
    return false;
  }
  gm->gamestate = game->state;
  gm->Level = level;
  gm->LevelUnlock = game->recordKey ? std::max(1, PlayerPrefs::GetInt(game->recordKey, 0)) : 1;
  engine.LoadSceneNow(scene);
  return true;
}

void RegisterScreenScenes(Engine& e) {
  e.RegisterScene("LoadingGameScene", BuildLoadingScene);
  e.RegisterScene("HomeScene", BuildHomeScene);
  e.RegisterScene("LevelSelectScene", BuildLevelSelectScene);
  e.RegisterScene("WorkoutScene", BuildWorkoutScene);
  e.RegisterScene("ProgressScene", BuildProgressScene);
}

void RegisterAllScenes(Engine& e) {
  RegisterScreenScenes(e);
  RegisterGameScenes(e);
}

const char* StartSceneName() { return "LoadingGameScene"; }

}  // namespace mg
