#pragma once

// Remember Faces' controller: the presented faces and names, the question and the level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Ui.h"

namespace mg {

class FacesAndName;

// Remember Faces: level + 3 faces are presented one at a time with a name
// under each; then they are laid out in a grid without names and the player
// taps the face asked for by name. The right face wins, any other loses.
class RememberFacesController : public Component {
  MG_COMPONENT(RememberFacesController)
 public:
  static inline Handle<RememberFacesController> instance;
  // Sprite names of the face pictures.
  std::vector<std::string> Faces;
  std::vector<std::string> Name;
  // The name asked for.
  std::string Name_Face;
  Handle<Text> WhoIsName;
  // Inactive card template carrying a FacesAndName.
  Handle<GameObject> FaceTemplate;
  // Backdrop shown when the question begins.
  Handle<GameObject> ImageFaces;
  // The cards of this game in creation order.
  std::vector<Handle<FacesAndName>> ListFace;
  Handle<GameObject> Holder;
  Handle<GridLayoutGroup> _GridLayout;
  // Taps count only once the question is on screen.
  bool IsStartGame = false;
  int NumberFaces = 0;

  // Seconds each face is presented, and the pause before the question.
  static constexpr float kFaceTime = 1.5f;
  static constexpr float kPauseTime = 0.5f;

  struct GridShape {
    int columns;
    Vec2 cellSize;
    Vec2 spacing;
  };
  // The question grid for n cards.
  static GridShape ShapeFor(int n);

  void InitRememberFaces();
  Routine AnimFace();
  FacesAndName* CreateFace();

  void Awake() override;
  void Start() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
