#include "games/multitasking/MultitaskingScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "games/multitasking/MultiTasking.h"
#include "platform/core/Fields.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/PopupFail.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// Centred at -200 and 245, the halves span -415 to 15 and 30 to 460, which leaves a gap of 15
// between them.
constexpr Vec2 kHalfSize{660, 430};

// Carries the widgets of one half from MakeHalf to the wiring code. The raw pointers are used only
// while the scene is being built; what the controller keeps are handles.
struct Half {
  std::vector<Handle<GameObject>> hearts;
  Image* timer = nullptr;
  Text* math = nullptr;
  Text* result = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;
  Text* seconds = nullptr;
};

// The whole seconds a half's question has left, beside its bar.
class QuestionSeconds : public Component {
  MG_COMPONENT(QuestionSeconds)
 public:
  Handle<MultiTasking> game;
  bool top = true;
  void LateUpdate() override {
    const MultiTasking* m = game.get();
    Text* t = gameObject().GetComponent<Text>();
    if (!m || !t) return;
    const float left = top ? m->_timeTop - m->_curTimeTop : m->_timeBot - m->_curTimeBot;
    t->text = std::to_string(std::max(0, int(std::ceil(left - 1e-4f))));
  }
  // Repointed in copies; the dump has never shown this helper's fields.
  void Fields(FieldVisitor& v) override { MG_COPY_ONLY(v, game); }
};

// Builds one half around centreY, with the child positions relative to its panel. The suffix "Top"
// or "Bot" becomes part of the button names, which MultiTasking::Answer uses to find the tapped
// button.
Half MakeHalf(GameObject& parent, const std::string& suffix, float centreY) {
  Half h;
  GameObject& panel =
      ui::MakeImage(parent, "Half" + suffix, "panel", {0, centreY}, kHalfSize).gameObject();
  panel.GetComponent<Image>()->raycastTarget = false;

  // Three hearts, matching the starting _hpTop and _hpBot, at x = -280, -230 and -180. Each full
  // heart lies over an empty one at the same place, so hiding it reveals the empty one.
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-280.f + 50.f * float(i), -165};
    ui::MakeImage(panel, "HeartSlot_" + std::to_string(i), "icon_heart_empty", at, {44, 44})
        .raycastTarget = false;
    Image& heart = ui::MakeImage(panel, "Heart_" + std::to_string(i), "icon_heart", at, {44, 44});
    heart.raycastTarget = false;
    h.hearts.emplace_back(&heart.gameObject());
  }
  ui::MakeImage(panel, "Clock", "icon_clock", {-125, -165}, {40, 40}).raycastTarget = false;
  // The question's bar, then the seconds it has left on its right.
  GameObject& bar = ui::MakeRect(panel, "TimeBar", {65, -165}, {320, 36});
  ui::MakeImage(bar, "Frame", "bar_frame", {0, 0}, {320, 36}).raycastTarget = false;
  Text& seconds = ui::MakeText(panel, "Seconds", "", {266, -165}, {70, 44}, 30, theme::kTextTitle);
  seconds.bold = true;
  seconds.alignment = TextAlign::MiddleLeft;
  h.seconds = &seconds;
  Image& fill = ui::MakeImage(bar, "InnerTime", "bar_fill", {0, 0}, {302, 24}, theme::kWarning);
  // Filled lets the controller draw part of the bar through fillAmount; it starts empty and grows
  // with the elapsed time.
  fill.type = ImageType::Filled;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  h.timer = &fill;

  Text& math = ui::MakeText(panel, "MathText", "", {0, -62}, {620, 100}, 84, theme::kTextTitle);
  math.bold = true;
  math.bestFit = true;
  h.math = &math;
  GameObject& pill =
      ui::MakeImage(panel, "ResultPill", "white_round", {0, 40}, {320, 84}, theme::kPanelSoft)
          .gameObject();
  pill.GetComponent<Image>()->raycastTarget = false;
  Text& result = ui::MakeText(pill, "ResultText", "", {0, 0}, {300, 76}, 60, theme::kTextDark);
  result.bold = true;
  result.bestFit = true;
  h.result = &result;

  h.yes = &style::LabelButton(panel, "True" + suffix, "button_green", "True", {-150, 150},
                              {270, 92}, "glyph_tick", 38);
  h.no = &style::LabelButton(panel, "False" + suffix, "button_red", "False", {150, 150},
                             {270, 92}, "glyph_cross", 38);
  return h;
}

}  // namespace

void BuildMultitaskingScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Multitasking");
  GameObject& ui = *canvas.canvas;
  // The game keeps its own clocks: the kit's level bar gives way to the top bar.
  canvas.bar->SetActive(false);

  GameObject& top =
      ui::MakeImage(ui, "TopBar", "white_round", {0, -455}, {620, 64}).gameObject();
  top.GetComponent<Image>()->raycastTarget = false;
  Text& score = ui::MakeText(top, "ScoreText", "Score: 0 / 0", {-110, 0}, {360, 52}, 34,
                             theme::kTextTitle);
  score.bold = true;
  score.bestFit = true;
  ui::MakeImage(top, "Clock", "icon_clock", {115, 0}, {44, 44}).raycastTarget = false;
  Text& time =
      ui::MakeText(top, "GameTimeText", "Time: 0", {210, 0}, {150, 52}, 32, theme::kTextDark);
  time.bold = true;
  time.bestFit = true;

  GameObject& game = ui::MakeRect(ui, "GamePanel", {0, 0}, {kCanvasWidth, kCanvasHeight});
  Half halfTop = MakeHalf(game, "Top", -200);
  Half halfBot = MakeHalf(game, "Bot", 245);

  GameObject& win = ui::MakeRect(ui, "WinPanel", {0, 0}, {kCanvasWidth, kCanvasHeight});
  GameObject& over = ui::MakeRect(ui, "GameOverPanel", {0, 0}, {kCanvasWidth, kCanvasHeight});
  GameObject& scroll = ui::MakeRect(ui, "LevelScroll", {0, 20}, {640, 800});
  ScrollRect& levels = scroll.AddComponent<ScrollRect>();
  levels.content = Handle<GameObject>(&ui::MakeRect(scroll, "Content", {0, 0}, {640, 800}));

  GameObject& controllerObj = scene.CreateObject("MultiTasking");
  MultiTasking& c = controllerObj.AddComponent<MultiTasking>();
  c.winPanel = Handle<GameObject>(&win);
  c.gameOverPanel = Handle<GameObject>(&over);
  c.gamePanel = Handle<GameObject>(&game);
  c.topBar = Handle<GameObject>(&top);
  c.levelScroll = Handle<ScrollRect>(&levels);
  c.scoreText = Handle<Text>(&score);
  c.gameTimeText = Handle<Text>(&time);
  c.heartsTop = halfTop.hearts;
  c.heartsBot = halfBot.hearts;
  c.innerTimeTop = Handle<Image>(halfTop.timer);
  c.innerTimeBot = Handle<Image>(halfBot.timer);
  c.mathTextTop = Handle<Text>(halfTop.math);
  c.mathTextBot = Handle<Text>(halfBot.math);
  c.resultTextTop = Handle<Text>(halfTop.result);
  c.resultTextBot = Handle<Text>(halfBot.result);
  halfTop.yes->SetOnClick("OnClickTrue(0)", [&c] { c.OnClickTrue(0); });
  halfTop.no->SetOnClick("OnClickFalse(0)", [&c] { c.OnClickFalse(0); });
  halfBot.yes->SetOnClick("OnClickTrue(1)", [&c] { c.OnClickTrue(1); });
  halfBot.no->SetOnClick("OnClickFalse(1)", [&c] { c.OnClickFalse(1); });

  for (auto [half, isTop] : {std::pair{&halfTop, true}, std::pair{&halfBot, false}}) {
    QuestionSeconds& q = half->seconds->gameObject().AddComponent<QuestionSeconds>();
    q.game = Handle<MultiTasking>(&c);
    q.top = isTop;
  }

  ResultPopups popups = AddResultPopups(scene);
  // The last heart goes either to a wrong answer or to a question left to
  // run out; in the second case its clock is still full when the popup opens.
  Handle<MultiTasking> self(&c);
  popups.fail->LostBecause = [self] {
    const MultiTasking* m = self.get();
    const bool ranOut = m && (m->_curTimeTop >= m->_timeTop || m->_curTimeBot >= m->_timeBot);
    return std::string(ranOut ? PopupFail::kTimeUp : PopupFail::kWrongAnswer);
  };
}

}  // namespace mg
