#include "games/remember_faces/RememberFacesController.h"

#include <nlohmann/json.hpp>

#include "games/remember_faces/FacesAndName.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "shell/GameManager.h"
#include "shell/GameSteps.h"

namespace mg {
namespace {

// The indices wrap at the face count, which the scene's lists exceed; a list
// shorter than that reads from its start again rather than past its end.
const std::string& At(const std::vector<std::string>& list, int i) {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  if (list.empty()) return none;
  return list[size_t(i) % list.size()];
}

}  // namespace

// Columns, cell size and spacing by face count: level 5 has 8 faces in 2 columns, while level 6
// has 9 and moves to 3 narrower ones.
RememberFacesController::GridShape RememberFacesController::ShapeFor(int n) {
  if (n <= 8) return {2, {100, 128}, {30, 30}};
  if (n <= 12) return {3, {90, 115}, {20, 20}};
  if (n <= 16) return {4, {85, 108}, {10, 10}};
  return {4, {80, 90}, {10, 10}};
}

void RememberFacesController::Awake() { instance = Handle<RememberFacesController>(this); }

void RememberFacesController::Start() {
  IsStartGame = false;
  ListFace.clear();
  InitRememberFaces();
}

void RememberFacesController::InitRememberFaces() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->Score = 0;
  if (Text* t = WhoIsName.get()) SetShown(&t->gameObject(), false);
  NumberFaces = gm->Level + 3;
  StartRoutine(*this, AnimFace());
}

FacesAndName* RememberFacesController::CreateFace() {
  GameObject* tmpl = FaceTemplate.get();
  if (!tmpl) return nullptr;
  GameObject& copy = Instantiate(*tmpl, Holder.get(), false);
  copy.name = tmpl->name;
  copy.localPosition = Vec3::Zero();
  copy.SetActive(true);
  return copy.GetComponent<FacesAndName>();
}

Routine RememberFacesController::AnimFace() {
  ListFace.clear();
  int a = Random::Range(0, int(Faces.size()));
  int b = Random::Range(0, int(Name.size()));
  for (int i = 0; i < NumberFaces; ++i) {
    FacesAndName* card = CreateFace();
    if (!card) break;
    GameObject& obj = card->gameObject();
    // Canvas positions start at the top-left corner; the presenting spot is
    // the holder's centre, where its grid also puts a single card.
    if (GameObject* h = Holder.get()) obj.setPosition(h->position());
    if (Image* face = card->FacesImage.get()) face->sprite = At(Faces, a);
    if (Text* label = card->nameFaces.get()) label->text = At(Name, b);
    // The card keeps its name here because the label is hidden before the question; taps are
    // checked against this copy.
    card->_string_name = At(Name, b);
    obj.localScale = {0.2f, 0.2f, 0};
    ListFace.emplace_back(card);
    Tween::Scale(obj, Vec3{2.5f, 2.5f, 0}, 1.f);
    // Each index moves on by 1 or 2 separately, so the pairing of picture and name varies between
    // games. With 4 faces, index 3 plus 2 gives 5, which is past 4 and restarts at 0.
    a += Random::Range(1, 3);
    b += Random::Range(1, 3);
    if (a > NumberFaces) a = 0;
    if (b > NumberFaces) b = 0;
    // Held across the wait as a handle, since the card may be gone when the routine resumes.
    Handle<GameObject> shown(&obj);
    co_await WaitForSeconds{kFaceTime};
    SetShown(shown.get(), false);
  }
  co_await WaitForSeconds{kPauseTime};
  if (Text* t = WhoIsName.get()) SetShown(&t->gameObject(), true);
  // Counts the cards really made, which is below NumberFaces if CreateFace failed.
  const int n = int(ListFace.size());
  if (GridLayoutGroup* grid = _GridLayout.get()) {
    GridShape shape = ShapeFor(n);
    grid->constraintCount = shape.columns;
    grid->cellSize = shape.cellSize;
    grid->spacing = shape.spacing;
  }
  if (n > 0)
    if (FacesAndName* asked = ListFace[size_t(Random::Range(0, n))].get())
      Name_Face = asked->_string_name;
  if (Text* t = WhoIsName.get()) t->text = "Who is " + Name_Face;
  SetShown(ImageFaces.get(), true);
  for (const Handle<FacesAndName>& h : ListFace) {
    FacesAndName* card = h.get();
    if (!card) continue;
    GameObject& obj = card->gameObject();
    obj.SetParent(Holder.get(), true);
    obj.SetActive(true);
    obj.localScale = Vec3::One();
    if (Text* label = card->nameFaces.get()) SetShown(&label->gameObject(), false);
  }
  // Set last, so taps are ignored until the question and the grid are ready.
  IsStartGame = true;
}

void RememberFacesController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Faces);
  MG_FIELD(v, Name);
  MG_FIELD(v, Name_Face);
  MG_FIELD(v, WhoIsName, AsText);
  MG_FIELD(v, FaceTemplate);
  MG_FIELD(v, ImageFaces);
  MG_FIELD(v, ListFace, [](const FacesAndName& f) { return f._string_name; });
  MG_FIELD(v, Holder);
  MG_FIELD(v, _GridLayout);
  MG_FIELD(v, IsStartGame);
  MG_FIELD(v, NumberFaces);
}

}  // namespace mg
