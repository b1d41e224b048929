#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "shell/IPopupController.h"

namespace mg {

// The fail popup: shows the score with a scale-in and offers Replay and Home;
// the back key means Home. Its object is inactive while it is closed.
class PopupFail : public Component, public IPopupController {
  MG_COMPONENT(PopupFail)
 public:
  static constexpr const char* kInterstitialScreen = "Lose screen show interstitial ads";

  Handle<GameObject> popupContent;
  Handle<GameObject> canvasGroup;
  Handle<GameObject> animator;
  Handle<GameObject> Panel;
  Handle<Text> Score;

  float OnShow() override;
  float OnHide() override;
  bool OnBack() override;
  void OnMessage(const std::string& /*message*/, const std::string& /*data*/) override {}

  void Replay();
  void Home(bool IsLoadMapFrom);

  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
