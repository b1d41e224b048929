#pragma once

// The popup stack of a game scene; games end a level through ShowPopup.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "shell/IPopupController.h"

namespace mg {

class PopupControllerComplete;
class PopupFail;

// An entry of the popup stack: the popup and a handle that reads as absent
// once the popup's object is destroyed.
struct PopupRef {
  IPopupController* popup = nullptr;
  Handle<Component> life;
  IPopupController* get() const { return life ? popup : nullptr; }
};

// The popup stack of one game scene: shows a popup over (or in place of) the
// top one, hides the top one or all, and passes the back key and messages to
// the top popup. Popups must be components.
class GameMessageManager : public Component {
  MG_COMPONENT_NOCOPY(GameMessageManager)
 public:
  static inline Handle<GameMessageManager> Instance;
  // Open popups; the last is on top.
  std::vector<PopupRef> popupStack;
  bool isAnimating = false;
  Handle<PopupControllerComplete> popupComplete;
  Handle<PopupFail> popupFail;

  float ShowPopup(IPopupController* popup, bool replacing, bool isLogEven);
  float HideTopPopup();
  float HideAllPopup(IPopupController* popup);
  bool BackKeyHandler();
  void SendMessageToPopup(const std::string& message, const std::string& data);
  bool IsShowingPopup() const;

  void Awake() override;
  void Fields(FieldVisitor& v) override;

 private:
  // A popup whose object is gone is never called; such entries are dropped first.
  void DropDeadPopups();
};

}  // namespace mg
