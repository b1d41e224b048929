#include "shell/GameSceneKit.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/world/World.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PauseCover.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// Shows "Level N" for the level being played; follows the caps that the
// controllers apply at set-up.
class LevelCaption : public Component {
  MG_COMPONENT(LevelCaption)
 public:
  // Polling catches a level that is lowered after this caption's Start. The text is rebuilt only
  // when the number differs from the one shown.
  void Update() override {
    GameManager* gm = GameManager::Instance.get();
    Text* t = gameObject().GetComponent<Text>();
    if (!gm || !t || gm->Level == shown_) return;
    shown_ = gm->Level;
    t->text = "Level " + std::to_string(shown_);
  }
  void Start() override { Update(); }

 private:
  int shown_ = -1;
};

// The whole seconds left on the level's countdown, beside its bar (which
// untimed games hide, and this with it).
class BarSeconds : public Component {
  MG_COMPONENT(BarSeconds)
 public:
  void Update() override {
    GameManager* gm = GameManager::Instance.get();
    Text* t = gameObject().GetComponent<Text>();
    if (!gm || !t) return;
    // Rounds up, so 2.3 shows as 3 and 0 appears only when time is up. The small subtraction
    // absorbs float error from repeated steps: 2.00005 shows as 2 where plain rounding up would
    // give 3. Time below zero is raised to 0 first.
    int left = int(std::ceil(std::max(gm->TimeRemain, 0.f) - 1e-4f));
    if (left == shown_) return;
    shown_ = left;
    t->text = std::to_string(left);
  }
  void Start() override { Update(); }

 private:
  int shown_ = -1;
};

Text& PopupTitle(GameObject& panel, const std::string& text, Color color) {
  // On the 680-high panel, whose top edge is at -340, the ribbon spans -355 to -245 and so sticks
  // out 15 above it. It takes no taps.
  ui::MakeImage(panel, "Header", "popup_header", {0, -300}, {440, 110}).raycastTarget = false;
  // Narrower than the ribbon's front band, so a long title keeps clear of its ends.
  Text& t = ui::MakeText(panel, "Title", text, {0, -306}, {350, 80}, 46, theme::kTextLight);
  t.bold = true;
  t.bestFit = true;
  (void)color;
  return t;
}

// The parts of a popup that its builder still has to connect or adjust; the pointers own nothing.
struct PopupFrame {
  GameObject* root;
  GameObject* panel;
  Text* score;
  GameObject* badge;
};

// Makes what both result popups share. The score text gets its object name from the caller, as the
// two popups use different ones, and shows "0" until it is set.
PopupFrame MakePopupFrame(GameObject& canvas, const std::string& name, const std::string& title,
                          const std::string& scoreName, const std::string& badge) {
  // Covers the whole canvas, so the dimming reaches everything behind the panel.
  GameObject& root = ui::MakeRect(canvas, name, {0, 0}, {kCanvasWidth, kCanvasHeight});
  style::Dim(root);
  GameObject& panel = ui::MakeImage(root, "Panel", "popup_panel", {0, 0}, {600, 680}).gameObject();
  // Scaled in from nothing when the popup opens.
  panel.localScale = Vec3::Zero();
  PopupTitle(panel, title, theme::kTextLight);
  Image& badgeImage = ui::MakeImage(panel, "Badge", badge, {0, -168}, {130, 130});
  badgeImage.raycastTarget = false;
  Text& caption =
      ui::MakeText(panel, "ScoreCaption", "Score", {0, -70}, {400, 44}, 32, theme::kTextMuted);
  caption.bold = true;
  Text& score = ui::MakeText(panel, scoreName, "0", {0, -6}, {400, 84}, 72, theme::kTextTitle);
  score.bold = true;
  return {&root, &panel, &score, &badgeImage.gameObject()};
}

}  // namespace

GameCanvas MakeGameCanvas(Scene& scene, const std::string& title) {
  GameCanvas out;
  GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
  out.canvas = &canvas;
  style::Background(canvas, "bg_game");
  // Narrow enough to keep clear of the back arrow on its left.
  style::Title(canvas, "GameTitle", title, {0, -570}, {520, 70}, 50);
  Text& level =
      ui::MakeText(canvas, "LevelCaption", "", {0, -515}, {400, 40}, 30, theme::kTextMuted);
  level.bold = true;
  level.gameObject().AddComponent<LevelCaption>();

  // Clock, bar, then the seconds left on its right.
  GameObject& bar = ui::MakeRect(canvas, "BarChallenger", {-14, -455}, {500, 44});
  ui::MakeImage(bar, "Clock", "icon_clock", {-285, 0}, {56, 56}).raycastTarget = false;
  ui::MakeImage(bar, "Frame", "bar_frame", {0, 0}, {500, 44}).raycastTarget = false;
  Text& seconds = ui::MakeText(bar, "Seconds", "", GameCanvas::kSecondsAt,
                               GameCanvas::kSecondsSize, 36, theme::kTextTitle);
  seconds.bold = true;
  seconds.alignment = TextAlign::MiddleLeft;
  seconds.gameObject().AddComponent<BarSeconds>();
  Image& fill = ui::MakeImage(bar, "Fill", "bar_fill", {0, 0}, {480, 30}, theme::kBarFill);
  fill.type = ImageType::Filled;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  out.bar = &bar;
  out.barFill = &fill;
  out.seconds = &seconds;

  out.board = &ui::MakeRect(canvas, "Board", {0, 115}, {640, 790});
  CoverWhilePaused(canvas);
  TapFeedbackCanvas(scene);
  // Above the board and its feedback, so that nothing the game adds covers
  // it; below the result popups, whose dim layer takes the taps instead.
  style::BackArrow(ui::MakeCanvas(scene, "BackCanvas", 6));
  return out;
}

WorldGameCanvas MakeWorldGameCanvas(Scene& scene, const std::string& title, const WorldView& view,
                                    const std::function<void(GameObject&)>& beforeCanvas) {
  const float ppu = view.pixelsPerUnit;
  // The camera's centre, in world units above the origin, so that the origin sits at its
  // canvas height.
  const float centerY = (view.originCanvasY - kCanvasHeight / 2) / ppu;
  GameObject& cameraObj = scene.CreateObject("Main Camera");
  cameraObj.localPosition = view.movingCameraAt ? *view.movingCameraAt : Vec3{0, centerY, 0};
  Camera& camera = cameraObj.AddComponent<Camera>();
  camera.orthographicSize = kCanvasHeight / 2 / ppu;
  camera.backgroundColor = theme::kBgGameTop;

  GameObject& backdrop = scene.CreateObject("Backdrop", view.movingCameraAt ? &cameraObj : nullptr);
  if (!view.movingCameraAt) backdrop.localPosition = {0, centerY, 0};
  SpriteRenderer& bg = backdrop.AddComponent<SpriteRenderer>();
  bg.sprite = "bg_game";
  bg.size = {kCanvasWidth / ppu, kCanvasHeight / ppu};
  bg.sortingLayerName = "Background";
  if (view.field) {
    SpriteRenderer& ground = scene.CreateObject("Field").AddComponent<SpriteRenderer>();
    ground.sprite = view.field;
    ground.size = view.fieldSize;
    ground.sortingLayerName = "Background";
    ground.sortingOrder = 1;
  }
  if (beforeCanvas) beforeCanvas(cameraObj);

  WorldGameCanvas out;
  static_cast<GameCanvas&>(out) = MakeGameCanvas(scene, title);
  out.camera = &cameraObj;
  if (GameObject* canvasBg = out.canvas->Find("Background")) canvasBg->SetActive(false);
  return out;
}

GameObject& AddHeapBounds(Scene& scene, float halfWidth, float floorTop) {
  for (float side : {-1.f, 1.f}) {
    GameObject& wall = scene.CreateObject(side < 0 ? "WallLeft" : "WallRight");
    wall.localPosition = {side * (halfWidth + 0.25f), 4, 0};
    wall.AddComponent<BoxCollider2D>().size = {0.5f, 24};
  }
  GameObject& floorSpace = scene.CreateObject("FloorSpace");
  floorSpace.localPosition = {0, floorTop - 0.2f, 0};
  floorSpace.localScale = {0.01f, 0.01f, 1};
  GameObject& floor = scene.CreateObject("ColliderBottom", &floorSpace);
  floor.AddComponent<BoxCollider2D>().size = {halfWidth * 200 + 40, 40};
  SpriteRenderer& shelf = floor.AddComponent<SpriteRenderer>();
  shelf.sprite = "white_round";
  shelf.size = {halfWidth * 200 + 40, 40};
  shelf.color = theme::kButtonBlueLip;
  shelf.sortingLayerName = "Item";
  return floor;
}

InstructionLines MakeInstructionLines(GameObject& canvas, float width) {
  InstructionLines out;
  Image& pill = ui::MakeImage(canvas, "InstructionPanel", "white_round", {0, -380}, {width, 104});
  pill.raycastTarget = false;
  Text& headline = ui::MakeText(pill.gameObject(), "Instruction", "", {0, -20}, {width - 30, 50},
                                38, theme::kTextTitle);
  headline.bold = true;
  headline.bestFit = true;
  Text& detail = ui::MakeText(pill.gameObject(), "InstructionDetail", "", {0, 25}, {width - 30, 36},
                              28, theme::kTextMuted);
  detail.bold = true;
  out.pill = &pill;
  out.headline = &headline;
  out.detail = &detail;
  return out;
}

void TwoLinePrompt::Fields(FieldVisitor& v) {
  MG_FIELD(v, Headline);
  MG_FIELD(v, Detail);
}

void TwoLinePrompt::Set(Handle<Text>& h, const char* text) {
  if (Text* t = h.get(); t && t->text != text) t->text = text;
}

// For a timed game, create the game's controller object before calling this: the Start of the
// controller added here hides the bar if isTimeMode is not set by then.
GamePlayController& AddGamePlayController(Scene& scene, const GameCanvas& canvas) {
  GameObject& o = scene.CreateObject("GamePlayController");
  GamePlayController& play = o.AddComponent<GamePlayController>();
  play.BarChallenger = Handle<GameObject>(canvas.bar);
  play.progressBarChalleger = Handle<Image>(canvas.barFill);
  return play;
}

ResultPopups AddResultPopups(Scene& scene) {
  ResultPopups out;
  GameObject& canvas = ui::MakeCanvas(scene, "PopupCanvas", 10);
  // Sits on the canvas and not on a popup, so it stays active while the popups are switched off.
  GameMessageManager& manager = canvas.AddComponent<GameMessageManager>();
  out.manager = &manager;

  {
    PopupFrame f =
        MakePopupFrame(canvas, "PopupComplete", "Level Complete!", "Score_Win", "icon_trophy");
    PopupControllerComplete& p = f.root->AddComponent<PopupControllerComplete>();
    p.Panel = Handle<GameObject>(f.panel);
    p.popupContent = Handle<GameObject>(f.panel);
    p.Score_Win = Handle<Text>(f.score);
    GameObject& panel = *f.panel;
    // The handler captures the popup component itself, not the local name, so it still works after
    // this block ends. The button is inside the popup's own object.
    style::LabelButton(panel, "NextLevel", "button_green", "Next Level", {0, 110}, {420, 96},
                       "glyph_next")
        .SetOnClick("NextLevel", [&p] { p.NextLevel(); });
    // Replay and Home share a row: each is 204 wide, centred 108 from the middle, which leaves a
    // gap of 12 and a total of 420, the width of the button above.
    style::LabelButton(panel, "Replay", "button_orange", "Replay", {-108, 224}, {204, 88},
                       "glyph_replay", 32)
        .SetOnClick("Replay", [&p] { p.Replay(); });
    style::LabelButton(panel, "Home", "button_blue", "Home", {108, 224}, {204, 88}, "glyph_home",
                       32)
        .SetOnClick("Home(false)", [&p] { p.Home(false); });
    // Switched off last, after all parts are in place, so the scene starts with no popup showing.
    f.root->SetActive(false);
    out.complete = &p;
  }
  {
    PopupFrame f = MakePopupFrame(canvas, "PopupFail", "Level Failed", "Score", "icon_cross");
    PopupFail& p = f.root->AddComponent<PopupFail>();
    p.Panel = Handle<GameObject>(f.panel);
    p.popupContent = Handle<GameObject>(f.panel);
    p.Score = Handle<Text>(f.score);
    GameObject& panel = *f.panel;
    // The reason goes under the ribbon; the badge gives it room.
    f.badge->localPosition = {0, -138, 0};
    f.badge->size = {84, 84};
    Text& reason =
        ui::MakeText(panel, "Reason", "", {0, -214}, {480, 48}, 36, theme::kFailText);
    reason.bold = true;
    // A long reason shrinks to fit its single line, since wrapping is off and the space has no
    // room for a second one.
    reason.bestFit = true;
    reason.wrap = false;
    p.Reason = Handle<Text>(&reason);
    style::LabelButton(panel, "Replay", "button_orange", "Replay", {0, 110}, {420, 96},
                       "glyph_replay")
        .SetOnClick("Replay", [&p] { p.Replay(); });
    style::LabelButton(panel, "Home", "button_blue", "Home", {0, 224}, {420, 88}, "glyph_home", 32)
        .SetOnClick("Home(false)", [&p] { p.Home(false); });
    f.root->SetActive(false);
    out.fail = &p;
  }
  // Lets code that reaches the manager through its Instance find both popups without searching the
  // scene.
  manager.popupComplete = Handle<PopupControllerComplete>(out.complete);
  manager.popupFail = Handle<PopupFail>(out.fail);
  return out;
}

}  // namespace mg
