#include "games/remember_faces/RememberFacesScene.h"

#include <string>

#include "games/remember_faces/FaceCardLayout.h"
#include "games/remember_faces/FacesAndName.h"
#include "games/remember_faces/RememberFacesController.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/GridFit.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Short first names that look unlike each other at a glance.
const char* const kNames[] = {"Emma", "Liam", "Olivia", "Noah",  "Ava",   "Lucas", "Mia",  "Leo",
                              "Zoe",  "Omar", "Ruby",   "Ethan", "Sofia", "Jack",  "Nina", "Ryan",
                              "Lily", "Adam", "Chloe",  "Oscar", "Grace", "Felix", "Aria", "Hugo"};
constexpr int kFaceCount = 24;

// The grid's cells are small; the holder draws them up to 1.5 times larger,
// which also sizes the single presented card (2.5 x the first cell).
constexpr float kHolderMaxScale = 1.5f;

}  // namespace

void BuildRememberFacesScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Remember Faces");
  GameObject& ui = *canvas.canvas;

  // Covered by the backdrop once the question begins.
  Text& hint = ui::MakeText(ui, "Hint", "Remember each face and its name", {0, -370}, {640, 50}, 34,
                            theme::kTextTitle);
  hint.bold = true;
  hint.bestFit = true;

  // A dark card, so that the white face cards stand out during the question.
  GameObject& backdrop =
      ui::MakeImage(ui, "ImageFaces", "white_round", {0, 50}, {660, 930}, theme::kTextTitle)
          .gameObject();
  backdrop.SetActive(false);
  Text& who = ui::MakeText(ui, "WhoIsName", "Who is ", {0, -340}, {620, 70}, 48, theme::kTextLight);
  who.bold = true;
  who.bestFit = true;

  GameObject& holder = ui::MakeRect(ui, "Holder", {0, 110}, {600, 760});
  GridLayoutGroup& grid = holder.AddComponent<GridLayoutGroup>();
  grid.childAlignment = GridAlign::MiddleCenter;
  // The presented card is laid out in the first shape's cell.
  RememberFacesController::GridShape first = RememberFacesController::ShapeFor(1);
  grid.constraintCount = first.columns;
  grid.cellSize = first.cellSize;
  grid.spacing = first.spacing;
  GridFit& fit = holder.AddComponent<GridFit>();
  fit.area = holder.size;
  fit.maxScale = kHolderMaxScale;

  GameObject& tmpl =
      ui::MakeImage(ui, "FaceCard", "white_round", {0, 0}, first.cellSize, theme::kPanel)
          .gameObject();
  tmpl.AddComponent<Button>();
  Image& face = ui::MakeImage(tmpl, "Face", "face_1", {0, 0}, {80, 80});
  face.raycastTarget = false;
  Text& name = ui::MakeText(tmpl, "Name", "", {0, 44}, {94, 28}, 18, theme::kTextDark);
  name.bold = true;
  name.bestFit = true;
  name.wrap = false;
  FacesAndName& fn = tmpl.AddComponent<FacesAndName>();
  fn.nameFaces = Handle<Text>(&name);
  fn.FacesImage = Handle<Image>(&face);
  FaceCardLayout& layout = tmpl.AddComponent<FaceCardLayout>();
  layout.face = Handle<Image>(&face);
  layout.label = Handle<Text>(&name);
  tmpl.SetActive(false);

  // An untimed game: the play controller goes first, so the level is capped
  // at 20 before the face count is taken from it.
  AddGamePlayController(scene, canvas);

  GameObject& controllerObj = scene.CreateObject("RememberFacesController");
  RememberFacesController& c = controllerObj.AddComponent<RememberFacesController>();
  for (int i = 1; i <= kFaceCount; ++i) c.Faces.push_back("face_" + std::to_string(i));
  for (const char* n : kNames) c.Name.push_back(n);
  c.WhoIsName = Handle<Text>(&who);
  c.FaceTemplate = Handle<GameObject>(&tmpl);
  c.ImageFaces = Handle<GameObject>(&backdrop);
  c.Holder = Handle<GameObject>(&holder);
  c._GridLayout = Handle<GridLayoutGroup>(&grid);

  AddResultPopups(scene);
}

}  // namespace mg
