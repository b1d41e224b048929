#include "games/word_memory/WordMemoryScene.h"

#include <string>

#include "games/word_memory/WordMemoryChallenge.h"
#include "games/word_memory/WordPefabs.h"
#include "platform/core/Fields.h"
#include "platform/ui/Ui.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldRenderer.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// Rows start 3 units apart and lower, one row a second; a camera going down
// at 3 units a second meets every row at the same height, so each word
// appears at the bottom of the screen, whichever row it is in. The holder's
// scale turns the rise of 20 of its units into 5 world units, so that with
// the camera's own motion a word crosses the screen in about two seconds and
// leaves it before it goes. The two columns (x = -3.5 and -1.5) sit either
// side of the middle.
constexpr float kFollowSpeed = 3;
constexpr Vec3 kCameraStart{-2.5f, -1, 0};
constexpr float kHolderScale = 0.25f;

// Moves down with the stream while words are on their way; stops for good
// once the last one has gone.
class StreamCamera : public Component {
  MG_COMPONENT(StreamCamera)
 public:
  Handle<GameObject> Holder;
  float speed = kFollowSpeed;
  bool following = true;

  void Update() override {
    if (!following) return;
    GameObject* h = Holder.get();
    size_t words = 0;
    if (h)
      for (const auto& child : h->children()) words += child->destroyed() ? 0 : 1;
    if (words > 0) seen_ = true;
    if (seen_ && words == 0) {
      following = false;
      return;
    }
    gameObject().localPosition.y -= speed * Time::deltaTime();
  }
  void Fields(FieldVisitor& v) override {
    MG_FIELD(v, Holder);
    MG_FIELD(v, speed);
    MG_FIELD(v, following);
  }

 private:
  bool seen_ = false;
};

// The pool: common words of at most six letters, so that two in a row fit
// side by side.
const char* const kWords[] = {
    "apple",  "river",  "chair",  "table",  "bread",  "house",  "cloud",  "green",  "happy",
    "music",  "water",  "stone",  "light",  "tiger",  "horse",  "garden", "window", "pencil",
    "orange", "summer", "winter", "school", "doctor", "bottle", "flower", "forest", "island",
    "market", "rabbit", "silver", "candle", "castle", "bridge", "camera", "dinner", "family",
    "friend", "guitar", "jacket", "kitten", "ladder", "mirror", "monkey", "pillow", "rocket",
    "banana", "basket", "butter", "circle", "planet"};

// Text height in template units; the copies' scale of 0.004 under the
// holder's 0.25 makes it 0.44 world units, 44 canvas pixels in the default view.
constexpr float kCharacterSize = 440;
// The pill is drawn at a scale of its own that undoes the template's tiny one,
// so that its sliced corners keep their size and it reads as a rounded card.
// 200 x 64 canvas pixels: the two columns sit 200 apart, and six bold letters
// fit inside with room to spare.
constexpr float kPillScale = 1000;
constexpr Vec2 kPillSize{2.0f, 0.64f};
constexpr float kShadowDrop = -60;  // template units: 6 canvas pixels lower
constexpr Color kShadow{0.16f, 0.2f, 0.42f, 0.18f};

SpriteRenderer& MakePill(Scene& scene, GameObject& parent, const char* name, int order) {
  GameObject& pill = scene.CreateObject(name, &parent);
  pill.localScale = {kPillScale, kPillScale, 1};
  SpriteRenderer& face = pill.AddComponent<SpriteRenderer>();
  face.sprite = "white_round";
  face.size = kPillSize;
  face.sortingLayerName = "Item";
  face.sortingOrder = order;
  return face;
}

GameObject& MakeWordTemplate(Scene& scene, GameObject& parent) {
  GameObject& word = scene.CreateObject("WordTemplate", &parent);
  SpriteRenderer& shadow = MakePill(scene, word, "Shadow", 0);
  shadow.color = kShadow;
  shadow.gameObject().localPosition = {0, kShadowDrop, 0};
  MakePill(scene, word, "Pill", 1);
  GameObject& label = scene.CreateObject("TextWord", &word);
  label.localPosition = {0, 16, 0};
  TextMesh& text = label.AddComponent<TextMesh>();
  text.characterSize = kCharacterSize;
  text.bold = true;
  text.color = theme::kTextTitle;
  text.sortingLayerName = "Item";
  text.sortingOrder = 2;
  word.AddComponent<WordPefabs>().TextWord = Handle<TextMesh>(&text);
  return word;
}

}  // namespace

void BuildWordMemoryScene(Scene& scene) {
  // The words stream past a moving camera, the backdrop travelling with it.
  WorldView view;
  view.movingCameraAt = &kCameraStart;
  GameObject* holderObj = nullptr;
  GameObject* tmplObj = nullptr;
  WorldGameCanvas canvas =
      MakeWorldGameCanvas(scene, "Word Memory", view, [&](GameObject& cameraObj) {
        GameObject& holder = scene.CreateObject("Holder");
        holder.localScale = {kHolderScale, kHolderScale, 1};
        GameObject& templates = scene.CreateObject("Templates");
        templates.SetActive(false);
        tmplObj = &MakeWordTemplate(scene, templates);
        cameraObj.AddComponent<StreamCamera>().Holder = Handle<GameObject>(&holder);
        holderObj = &holder;
      });
  GameObject& holder = *holderObj;
  GameObject& tmpl = *tmplObj;
  GameObject& ui = *canvas.canvas;
  // Words go under the heading's card rather than through its lines.
  Image& band = ui::MakeImage(ui, "HeaderCard", "white_round", {0, -545}, {700, 250});
  band.raycastTarget = false;
  band.gameObject().SetSiblingIndex(0);
  Text& hint = ui::MakeText(ui, "Hint", "Remember every word you see", {0, -455}, {640, 48}, 34,
                            theme::kTextDark);
  hint.bold = true;
  hint.bestFit = true;

  Text& caption1 = style::Title(ui, "Text_1", "Was this word in the stream?", {0, -190},
                                {640, 60}, 42);
  Text& question =
      ui::MakeText(ui, "Question_Text", "", {0, -60}, {640, 140}, 96, theme::kButtonPurple);
  question.bold = true;
  question.bestFit = true;
  Text& caption2 = ui::MakeText(ui, "Text_2", "Yes if you saw it, No if you did not.",
                                {0, 60}, {620, 48}, 32, theme::kTextMuted);
  caption2.bestFit = true;
  Button& yes = style::LabelButton(ui, "Button_Yes", "button_green", "Yes", {-160, 220},
                                   {280, 104}, "glyph_tick", 40);
  Button& no = style::LabelButton(ui, "Button_No", "button_red", "No", {160, 220}, {280, 104},
                                  "glyph_cross", 40);

  // The play controller sets up first, so that the level is capped before
  // the game reads it; without time mode it hides the bar.
  AddGamePlayController(scene, canvas);

  GameObject& controllerObj = scene.CreateObject("WordMemoryChallenge");
  WordMemoryChallenge& c = controllerObj.AddComponent<WordMemoryChallenge>();
  c.ListWord.assign(std::begin(kWords), std::end(kWords));
  c.WordTemplate = Handle<GameObject>(&tmpl);
  c.Holder = Handle<GameObject>(&holder);
  c.Question_Text = Handle<Text>(&question);
  c.Text_1 = Handle<GameObject>(&caption1.gameObject());
  c.Text_2 = Handle<GameObject>(&caption2.gameObject());
  c.Button_Yes = Handle<GameObject>(&yes.gameObject());
  c.Button_No = Handle<GameObject>(&no.gameObject());
  yes.SetOnClick("YesButton", [&c] { c.YesButton(); });
  no.SetOnClick("NoButton", [&c] { c.NoButton(); });

  AddResultPopups(scene);
}

}  // namespace mg
