#pragma once

// The interface of a popup that the popup stack shows and hides.

#include <string>

namespace mg {

// A popup that the popup stack can show and hide. Implemented by components.
class IPopupController {
 public:
  virtual ~IPopupController() = default;
  // Makes the popup visible and starts its animation; returns how long that takes.
  virtual float OnShow() = 0;
  // Hides the popup; returns how long its hiding takes.
  virtual float OnHide() = 0;
  // The popup's answer to the back key; true when it dealt with it.
  virtual bool OnBack() = 0;
  virtual void OnMessage(const std::string& message, const std::string& data) = 0;
};

}  // namespace mg
