#include "platform/backend/sdl/InputEvents.h"

namespace mg::backend {

void InputEvents::Focus(Engine& engine, bool hasFocus) {
  if (engine.hasFocus() != hasFocus) engine.NotifyFocus(hasFocus);
}

bool InputEvents::Apply(const SDL_Event& e, Engine& engine, const Letterbox& box,
                        Vec2 windowSize) {
  InputState& in = engine.input();
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(engine, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Focus(engine, false); break;
        default: break;
      }
      break;
    case SDL_APP_DIDENTERFOREGROUND: Focus(engine, true); break;
    case SDL_APP_WILLENTERBACKGROUND: Focus(engine, false); break;
    // Touch shows up twice, as fingers and as a synthetic mouse: the mouse copy is dropped.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        in.PointerDown(box.ToCanvas({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        in.PointerUp(box.ToCanvas({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        in.PointerMove(box.ToCanvas({float(e.motion.x), float(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
      if (!finger_ || *finger_ != e.tfinger.fingerId) break;
      Vec2 at = box.ToCanvas({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
      if (e.type == SDL_FINGERDOWN) {
        in.PointerDown(at);
      } else if (e.type == SDL_FINGERUP) {
        in.PointerUp(at);
        finger_.reset();
      } else {
        in.PointerMove(at);
      }
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat &&
          (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        in.BackDown();
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.BackUp();
      break;
    default: break;
  }
  return true;
}

}  // namespace mg::backend
