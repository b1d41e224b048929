#include "games/focus_skill/FocusSkillScene.h"

#include <string>

#include "games/focus_skill/FocusSkill_GameMangrs.h"
#include "platform/core/Fields.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/PopupFail.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// The play panel's reminder of the number to avoid, kept in step with the
// pre-game panel's number.
class AvoidReminder : public Component {
  MG_COMPONENT(AvoidReminder)
 public:
  Handle<Text> number;
  void LateUpdate() override {
    Text* src = number.get();
    Text* self = gameObject().GetComponent<Text>();
    if (!src || !self) return;
    std::string line = "Tap for every number except " + src->text;
    if (self->text != line) self->text = line;
  }
  void Fields(FieldVisitor& v) override { MG_FIELD(v, number); }
};

// The play area, between the hearts and the ad banner.
constexpr Vec2 kPlayCentre{0, 85};
// Centred on y 85, the area runs from y -335 to 505; the hearts, 62 high and centred on y -385,
// end above it at -354.
constexpr Vec2 kPlaySize{640, 840};

}  // namespace

void BuildFocusSkillScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Focus Skill");
  GameObject& ui = *canvas.canvas;

  // The kit's bar serves as the time bar; it fills up as the time passes.
  // The seconds left on this game's own clock stand where the kit's would.
  canvas.seconds->gameObject().SetActive(false);
  Text& seconds = ui::MakeText(*canvas.bar, "GameTimeText", "", GameCanvas::kSecondsAt,
                               GameCanvas::kSecondsSize, 36, theme::kTextTitle);
  seconds.bold = true;
  seconds.alignment = TextAlign::MiddleLeft;

  std::vector<Handle<GameObject>> hearts;
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-80.f + 80.f * float(i), -385};
    ui::MakeImage(ui, "HeartSlot_" + std::to_string(i), "icon_heart_empty", at, {62, 62})
        .raycastTarget = false;
    Image& heart = ui::MakeImage(ui, "Heart_" + std::to_string(i), "icon_heart", at, {62, 62});
    heart.raycastTarget = false;
    hearts.emplace_back(&heart.gameObject());
  }

  // Play panel: the flashing background, the digit, and over everything a
  // transparent tap area as large as the screen.
  GameObject& game = ui::MakeRect(ui, "GamePanel", {0, 0}, {kCanvasWidth, kCanvasHeight});
  Image& bg = ui::MakeImage(game, "GameBg", "panel", kPlayCentre, kPlaySize);
  bg.raycastTarget = false;
  GameObject& bgObj = bg.gameObject();
  Text& reminder = ui::MakeText(bgObj, "AvoidReminder", "", {0, -350}, {580, 50}, 32,
                                theme::kTextMuted);
  reminder.bold = true;
  reminder.bestFit = true;
  Text& digit = ui::MakeText(bgObj, "RandomNumberText", "", {0, -20}, {600, 520}, 420,
                             theme::kTextTitle);
  digit.bold = true;
  ui::MakeText(bgObj, "TapHint", "Tap anywhere", {0, 340}, {580, 44}, 30, theme::kTextMuted);
  Image& tapFace =
      ui::MakeImage(game, "TapArea", "", {0, 0}, {kCanvasWidth, kCanvasHeight}, {1, 1, 1, 0});
  Button& tap = tapFace.gameObject().AddComponent<Button>();

  // Pre-game panel.
  GameObject& pre = ui::MakeRect(ui, "PreGamePanel", kPlayCentre, kPlaySize);
  GameObject& card = ui::MakeImage(pre, "Card", "panel", {0, 0}, {600, 720}).gameObject();
  card.GetComponent<Image>()->raycastTarget = false;
  style::Title(card, "Caption", "Number to avoid", {0, -285}, {540, 64}, 46);
  Image& disc = ui::MakeImage(card, "Disc", "circle", {0, -120}, {230, 230}, theme::kButtonRed);
  disc.raycastTarget = false;
  Text& number = ui::MakeText(disc.gameObject(), "TextNumber", "?", {0, -4}, {230, 230}, 170,
                              theme::kTextLight);
  number.bold = true;
  Text& rule = style::Body(card, "Rule",
                           "Tap the screen once for every number you see, except this one.",
                           {0, 60}, {520, 90}, 32);
  rule.bestFit = true;
  Text& cost = ui::MakeText(card, "Cost", "A tap on it, or a number missed, costs a heart.",
                            {0, 135}, {520, 44}, 27, theme::kTextMuted);
  cost.bestFit = true;
  Button& start = style::LabelButton(card, "StartButton", "button_green", "Start", {0, 250},
                                     {360, 104}, "glyph_next", 42);
  Text& locked = ui::MakeText(card, "LockedNote",
                              "Not open yet in Focus Skill.\nPress back to choose another level.",
                              {0, 250}, {540, 100}, 28, theme::kFailText);
  locked.bold = true;
  locked.bestFit = true;
  locked.wrap = false;
  locked.gameObject().SetActive(false);

  GameObject& over = ui::MakeRect(ui, "GameOverPanel", kPlayCentre, kPlaySize);
  // The scene's level list: empty, hidden by the set-up.
  GameObject& scroll = ui::MakeRect(ui, "LevelScroll", kPlayCentre, kPlaySize);
  ScrollRect& levels = scroll.AddComponent<ScrollRect>();
  levels.content = Handle<GameObject>(&ui::MakeRect(scroll, "Content", {0, 0}, kPlaySize));

  GameObject& controllerObj = scene.CreateObject("FocusSkill_GameMangrs");
  FocusSkill_GameMangrs& c = controllerObj.AddComponent<FocusSkill_GameMangrs>();
  c.gameBgImg = Handle<Image>(&bg);
  c.innerSlider = Handle<Image>(canvas.barFill);
  c.levelScroll = Handle<ScrollRect>(&levels);
  c.preGamePanel = Handle<GameObject>(&pre);
  c.timerBar = Handle<GameObject>(canvas.bar);
  c.gamePanel = Handle<GameObject>(&game);
  c.gameOverPanel = Handle<GameObject>(&over);
  c.hearts = hearts;
  c.textNumber = Handle<Text>(&number);
  c.gameTimeText = Handle<Text>(&seconds);
  c.randomNumberText = Handle<Text>(&digit);
  c.startButton = Handle<GameObject>(&start.gameObject());
  c.lockedNote = Handle<GameObject>(&locked.gameObject());
  reminder.gameObject().AddComponent<AvoidReminder>().number = Handle<Text>(&number);
  start.SetOnClick("OnClickStart", [&c] { c.OnClickStart(); });
  tap.SetOnClick("OnTapScreen", [&c] { c.OnTapScreen(); });

  // Hidden until the set-up shows them.
  game.SetActive(false);
  over.SetActive(false);

  ResultPopups popups = AddResultPopups(scene);
  Handle<FocusSkill_GameMangrs> self(&c);
  popups.fail->LostBecause = [self] {
    const FocusSkill_GameMangrs* game = self.get();
    return std::string(game ? game->_lastFault : FocusSkill_GameMangrs::kTappedTheNumberToAvoid);
  };
}

}  // namespace mg
