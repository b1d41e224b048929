#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace mg {

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && Engine::Current().input().pointerPressedThisFrame;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && Engine::Current().input().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && Engine::Current().input().pointerReleasedThisFrame;
}
Vec2 Input::mousePosition() { return Engine::Current().input().pointer; }
bool Input::GetKeyDown(KeyCode) { return Engine::Current().input().backPressedThisFrame; }
bool Input::GetKeyUp(KeyCode) { return Engine::Current().input().backReleasedThisFrame; }

}  // namespace mg
