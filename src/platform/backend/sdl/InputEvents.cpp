#include "platform/backend/sdl/InputEvents.h"

#include "platform/input/Input.h"

namespace mg::backend {

void InputEvents::Focus(Engine& engine, bool hasFocus) {
  if (engine.hasFocus() != hasFocus) engine.NotifyFocus(hasFocus);
}

void InputEvents::Away(Engine& engine, bool& flag, bool on) {
  flag = on;
  engine.SetPauseHold(PauseHold::WindowAway, minimised_ || hidden_);
}

namespace {

// The window an event belongs to, or 0 for application-wide events.
Uint32 WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return e.tfinger.windowID;
    default:
      return 0;
  }
}

// A press in a window that has the desktop's focus while the application has
// none: the player left through an ad (nothing real opened on a desktop) and is
// back. The press only brings the application back, as returning does on a
// phone; under a full-screen ad the ad's own buttons take presses instead.
bool ComesBack(const SDL_Event& e, const Engine& engine) {
  if (engine.hasFocus() || engine.pauseHeld(PauseHold::FullscreenAd)) return false;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT;
    case SDL_FINGERDOWN:
      return true;
    case SDL_KEYDOWN:
      return !e.key.repeat;
    default:
      return false;
  }
}

}  // namespace

bool InputEvents::Apply(const SDL_Event& e, Engine& engine, const Letterbox& box, Vec2 windowSize,
                        Uint32 windowId) {
  if (Uint32 of = WindowOf(e); windowId != 0 && of != 0 && of != windowId) return true;
  InputState& in = InputOf(engine);
  if (ComesBack(e, engine)) {
    Focus(engine, true);
    return true;
  }
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return false;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Focus(engine, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Focus(engine, false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Away(engine, minimised_, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Away(engine, minimised_, false);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          Away(engine, hidden_, true);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          Away(engine, hidden_, false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Focus(engine, true);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Focus(engine, false);
      break;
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
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        in.BackDown();
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.BackUp();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace mg::backend
