#pragma once

// Odd One Out's controller: the boards, the tap on the odd picture and the level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Odd One Out: a board of pictures that all look the same but one; tap the
// one that differs. Three boards in a row within one 30-second countdown win;
// a wrong tap or the end of the countdown loses.
class OddOneOutController : public Component {
  MG_COMPONENT(OddOneOutController)
 public:
  static inline Handle<OddOneOutController> instance;

  // The twelve picture categories, in category order: element 0 is the odd
  // picture, elements 1 to 4 its look-alikes (sprite names).
  std::vector<std::string> Bomb, Message, Cup, Headphone, Heart, Key, Medal, Note, Radio, Shield,
      Sofa, Telephone;
  // Boards solved so far, 0 to 3.
  int Round = 0;
  Handle<GameObject> Holder;
  // Inactive template of one picture: an image, a button and an ImageButton.
  Handle<GameObject> ImageTemplate;
  Handle<GridLayoutGroup> _gridlayoutGroup;
  Handle<Text> Score;

  static constexpr int kBoards = 3;
  static constexpr int kPointsPerBoard = 100;
  static constexpr float kTime = 30;
  static constexpr int kCategories = 12;

  struct Layout {
    int pictures;
    Vec2 cell;
    int columns;
  };
  // Pictures per board and the grid they sit in, by level.
  static Layout LayoutFor(int level);

  void CreateImage();
  void ShowScore();
  // The odd picture was tapped.
  void Solved();

  // The category arrays in category order.
  std::vector<std::string>* Category(int c);
  const std::string& defaultImageName() const { return defaultImage; }
  const std::vector<Handle<GameObject>>& images() const { return ListImageObj; }

  void Awake() override { instance = Handle<OddOneOutController>(this); }
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  GameObject* CreatePicture(GameObject& tmpl, Vec3 scale);

  std::string defaultImage;
  std::vector<Handle<GameObject>> ListImageObj;
};

}  // namespace mg
