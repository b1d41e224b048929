#pragma once

// Odd Number's controller: the board of digits, the taps on the named one and the level's end.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

class OddNumberButton;

// Odd Number: a grid of digits; tap every target digit named in the
// instruction before the time runs out. Any other tap loses.
class OddNumberController : public Component {
  MG_COMPONENT(OddNumberController)
 public:
  static inline Handle<OddNumberController> instance;
  // Targets still to be tapped.
  int Target = 0;
  int NumberOder = 0;
  int NumberChange = 0;
  // Inactive template of one number button.
  Handle<GameObject> ButtonTemplate;
  Handle<GameObject> Holder;
  Handle<GridLayoutGroup> gridlayoutGroup;
  Handle<Text> RemainingText;
  Handle<Text> ClickOnNumber;

  void InitOddNumberGame();
  OddNumberButton* CreateOddNumberButton();
  void ChangeRemaining();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

  // The board's buttons in creation order.
  const std::vector<Handle<OddNumberButton>>& buttons() const { return ListOddNumebr; }

 private:
  std::vector<Handle<OddNumberButton>> ListOddNumebr;
};

}  // namespace mg
