#pragma once

// Memory Power's controller: the shown sequence of icons, the taps that repeat it and the level's
// end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Memory Power: a sequence of level + 2 icons is shown one at a time; then
// the board of twelve icon buttons appears and the player taps the icons in
// the order shown. A row of stars counts the icons still to go. One wrong
// tap loses; the whole sequence wins.
class MemoryPowerController : public Component {
  MG_COMPONENT(MemoryPowerController)
 public:
  Handle<GameObject> Board;
  // Icon numbers 1..12, in the order they are shown.
  std::vector<int> ListIDIcon;
  // Stars not yet ticked, in creation order.
  std::vector<Handle<GameObject>> ListStar;
  // Inactive star template (an image).
  Handle<GameObject> Star;
  // Sprite of a ticked star.
  std::string Tick;
  Handle<GameObject> HolderStar;
  Handle<GridLayoutGroup> _cellSize;
  int TargetNumber = 0;
  // Right taps so far.
  int Turn = 0;

  static constexpr int kMaxLevel = 15;
  static constexpr int kIconCount = 12;
  // Seconds each icon is on screen.
  static constexpr float kIconTime = 1.5f;

  // The star cell edge for a row of `stars`.
  static float StarCellFor(int stars);

  void InitMemoryPower();
  Routine PlayAnim();
  void Button_icon_1() { Answer(1); }
  void Button_icon_2() { Answer(2); }
  void Button_icon_3() { Answer(3); }
  void Button_icon_4() { Answer(4); }
  void Button_icon_5() { Answer(5); }
  void Button_icon_6() { Answer(6); }
  void Button_icon_7() { Answer(7); }
  void Button_icon_8() { Answer(8); }
  void Button_icon_9() { Answer(9); }
  void Button_icon_10() { Answer(10); }
  void Button_icon_11() { Answer(11); }
  void Button_icon_12() { Answer(12); }
  void CheckWinGame();
  void ChangeStar();

  void Start() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Answer(int icon);
};

}  // namespace mg
