#pragma once

// The win popup: score, Replay, Next Level and Home.

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "shell/IPopupController.h"

namespace mg {

// The win popup: shows the score with a scale-in and offers Replay, Next Level
// and Home. Its object is inactive while it is closed.
class PopupControllerComplete : public Component, public IPopupController {
  MG_COMPONENT(PopupControllerComplete)
 public:
  static constexpr const char* kInterstitialScreen = "Complete screen win show interstitial";

  Handle<GameObject> popupContent;
  Handle<GameObject> canvasGroup;
  Handle<GameObject> animator;
  Handle<GameObject> Panel;
  Handle<Text> Score_Win;

  float OnShow() override;
  float OnHide() override;
  bool OnBack() override { return true; }
  void OnMessage(const std::string& /*message*/, const std::string& /*data*/) override {}

  void Replay();
  void NextLevel();
  void Home(bool IsLoadMapFrom);

  void Fields(FieldVisitor& v) override;

 private:
  // The level's end is told once, however often the popup shows again.
  bool endReported_ = false;
};

}  // namespace mg
