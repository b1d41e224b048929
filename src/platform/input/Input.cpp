/*
 * Answers the game's input queries from the current engine's InputState and stores nothing itself.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace mg {

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && InputOf(Engine::Current()).pointerPressedThisFrame;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && InputOf(Engine::Current()).pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && InputOf(Engine::Current()).pointerReleasedThisFrame;
}
Vec2 Input::mousePosition() { return InputOf(Engine::Current()).pointer; }
// The key is ignored: Escape is the only KeyCode, so the back flags answer for it.
bool Input::GetKeyDown(KeyCode) { return InputOf(Engine::Current()).backPressedThisFrame; }
bool Input::GetKeyUp(KeyCode) { return InputOf(Engine::Current()).backReleasedThisFrame; }

}  // namespace mg
