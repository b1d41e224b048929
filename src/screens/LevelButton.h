#pragma once

// One button of the level-select grid, made from the scene's template by the controller.

#include <cstdint>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// One level of the level-select grid: cleared, current or locked. A tap on a
// cleared or the current level opens the chosen game at that level.
class LevelButton : public Component {
  MG_COMPONENT(LevelButton)
 public:
  enum class ButtonState : int32_t { NONE = 0, UNOCK = 1, LOADING = 2, LOCK = 3 };

  ButtonState buttonstate = ButtonState::NONE;
  Handle<Text> Level_text;
  Handle<GameObject> CupLock;
  Handle<GameObject> Lock;
  Handle<GameObject> Clear;
  Handle<GameObject> Cup;
  int level = 0;

  void ButtonProcess();

  // Binds the object's Button to ButtonProcess (copies bind themselves too).
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

std::string_view ButtonStateName(LevelButton::ButtonState state);

}  // namespace mg
