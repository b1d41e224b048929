/*
 * Builds the Anagram screen: a status pill, the instruction, the question panel and four option
 * buttons. The controller is created before the buttons, because each pass of the button loop both
 * fills one of its answer handles and captures it for the click. From then on a tap goes from the
 * button through a stored member pointer into the controller, which judges it and writes to the
 * texts wired here.
 */
#include "games/anagram/AnagramScene.h"

#include <string>

#include "games/anagram/AnagramController.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"

namespace mg {

void BuildAnagramScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Anagram");
  GameObject& ui = *canvas.canvas;

  GameObject& pill =
      ui::MakeImage(ui, "StatusPanel", "white_round", {0, -372}, {600, 72}).gameObject();
  pill.GetComponent<Image>()->raycastTarget = false;
  Text& round = ui::MakeText(pill, "Round", "1/ 10", {-150, 0}, {260, 56}, 36, theme::kTextTitle);
  round.bold = true;
  Text& score =
      ui::MakeText(pill, "TargetScore", "Score : 0", {150, 0}, {260, 56}, 36, theme::kTextTitle);
  score.bold = true;

  Text& ask = ui::MakeText(ui, "Instruction", "Which option holds these letters in A to Z order?",
                           {0, -298}, {640, 44}, 30, theme::kTextDark);
  ask.bold = true;
  ask.bestFit = true;

  GameObject& panel =
      ui::MakeImage(ui, "QuestionPanel", "panel", {0, -180}, {660, 140}).gameObject();
  panel.GetComponent<Image>()->raycastTarget = false;
  // Seventeen capitals at the top level still fit at a large size.
  Text& question =
      ui::MakeText(panel, "Question", "", {0, 0}, {620, 110}, 64, theme::kTextTitle);
  question.bold = true;
  question.bestFit = true;
  question.wrap = false;

  GameObject& controllerObj = scene.CreateObject("AnagramController");
  AnagramController& c = controllerObj.AddComponent<AnagramController>();
  // The two arrays run in parallel: index i must pair a label with the handler that reports option
  // i, or a tap would be judged against another button's text.
  Handle<Text>* answers[] = {&c.Answer_1, &c.Answer_2, &c.Answer_3, &c.Answer_4};
  void (AnagramController::*handlers[])() = {
      &AnagramController::Answer_1_Button, &AnagramController::Answer_2_Button,
      &AnagramController::Answer_3_Button, &AnagramController::Answer_4_Button};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // Rows sit 126 apart at y -10, 116, 242 and 368; at 108 high they leave gaps of 18.
    Button& b = ui::MakeButton(ui, "Button_Answer_" + n, "button_white", "",
                               {0, -10 + 126 * float(i)}, {620, 108});
    Text& t = ui::MakeText(b.gameObject(), "Answer_" + n, "", {0, -4}, {584, 88}, 48,
                           theme::kTextDark);
    t.bold = true;
    t.bestFit = true;
    t.wrap = false;
    *answers[i] = Handle<Text>(&t);
    // Copied out of the array, which is gone once this function returns, while the click closure
    // lives on.
    auto handler = handlers[i];
    b.SetOnClick("Answer_" + n + "_Button", [&c, handler] { (c.*handler)(); });
  }
  for (char ch = 'A'; ch <= 'Z'; ++ch) c.ListString.emplace_back(1, ch);
  c.TargetScore = Handle<Text>(&score);
  c.Round = Handle<Text>(&round);
  c.Question = Handle<Text>(&question);

  AddGamePlayController(scene, canvas);
  AddResultPopups(scene);
}

}  // namespace mg
