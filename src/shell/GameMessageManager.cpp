#include "shell/GameMessageManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/tween/Tween.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {
namespace {

// Popups are components; a popup that is not one, or whose object is gone, reads as absent.
PopupRef Track(IPopupController* popup) {
  // A null popup also casts to null and so gives an empty reference.
  Component* c = dynamic_cast<Component*>(popup);
  if (!c || c->gameObject().destroyed()) return {};
  return PopupRef{popup, Handle<Component>(c)};
}

}  // namespace

void GameMessageManager::Awake() { Instance = Handle<GameMessageManager>(this); }

void GameMessageManager::DropDeadPopups() {
  std::erase_if(popupStack, [](const PopupRef& p) { return !p.get(); });
}

float GameMessageManager::ShowPopup(IPopupController* popup, bool replacing, bool /*isLogEven*/) {
  PopupRef ref = Track(popup);
  if (!ref.get()) return 0;
  DropDeadPopups();
  if (popupStack.empty()) {
    popup->OnShow();
    popupStack.push_back(ref);
    return 0;
  }
  // A popup already on the stack, at any depth, is not opened twice.
  for (const PopupRef& p : popupStack)
    if (p.get() == popup) return 0;
  // The new popup starts halfway through the hiding: if OnHide returns 0.4, it shows after 0.2
  // seconds.
  float h = popupStack.back().get()->OnHide();
  Tween::DelayedCall(gameObject(), h * 0.5f, [ref] {
    if (IPopupController* p = ref.get()) p->OnShow();
  });
  // With A open, showing B gives the stack A, B; with replacing set it is just B, and closing B
  // reveals nothing.
  if (replacing)
    popupStack.back() = ref;
  else
    popupStack.push_back(ref);
  return 0;
}

float GameMessageManager::HideTopPopup() {
  DropDeadPopups();
  if (popupStack.empty()) return 0;
  float h = popupStack.back().get()->OnHide();
  popupStack.pop_back();
  if (!popupStack.empty()) {
    Handle<GameMessageManager> self(this);
    Tween::DelayedCall(gameObject(), h * 0.5f, [self] {
      GameMessageManager* m = self.get();
      if (!m) return;
      // Popups may have died or been opened during the delay, so the top is looked up anew.
      m->DropDeadPopups();
      if (!m->popupStack.empty()) m->popupStack.back().get()->OnShow();
    });
  }
  return h;
}

float GameMessageManager::HideAllPopup(IPopupController* popup) {
  DropDeadPopups();
  if (popupStack.empty()) return 0;
  // Only the top one needs hiding; those below were hidden when they were covered.
  float h = popupStack.back().get()->OnHide();
  popupStack.clear();
  Handle<GameMessageManager> self(this);
  PopupRef next = Track(popup);
  // Waits the full hiding time, unlike the half used elsewhere. A null popup simply leaves the
  // stack empty.
  Tween::DelayedCall(gameObject(), h, [self, next] {
    if (self && next.get()) self->ShowPopup(next.get(), true, false);
  });
  return h;
}

bool GameMessageManager::BackKeyHandler() {
  DropDeadPopups();
  if (popupStack.empty()) return isAnimating;
  // True means the popup dealt with the key itself; after closing the popup here the result is
  // false.
  if (popupStack.back().get()->OnBack()) return true;
  HideTopPopup();
  return false;
}

void GameMessageManager::SendMessageToPopup(const std::string& message, const std::string& data) {
  DropDeadPopups();
  if (!popupStack.empty()) popupStack.back().get()->OnMessage(message, data);
}

bool GameMessageManager::IsShowingPopup() const {
  return std::any_of(popupStack.begin(), popupStack.end(),
                     [](const PopupRef& p) { return p.get() != nullptr; });
}

void GameMessageManager::Fields(FieldVisitor& v) {
  nlohmann::json names = nlohmann::json::array();
  for (const PopupRef& p : popupStack)
    if (p.get()) names.push_back(p.life->gameObject().name);
  v.Dumped("popupStack", names);
  MG_FIELD(v, isAnimating);
  MG_FIELD(v, popupComplete);
  MG_FIELD(v, popupFail);
}

}  // namespace mg
