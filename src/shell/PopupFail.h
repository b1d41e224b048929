#pragma once

// The fail popup: score, Replay and Home.

#include <functional>
#include <string>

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
  // The line under the title that says why the level was lost.
  Handle<Text> Reason;
  // For a game that knows better why its level was lost (clocks of its own,
  // faults of its own kinds): the line to show. Unset, a level is lost to the
  // time when its countdown ran out and to a wrong answer otherwise.
  std::function<std::string()> LostBecause;

  static constexpr const char* kTimeUp = "Time's up!";
  static constexpr const char* kWrongAnswer = "Wrong answer";
  // The line to show, from the level as it stands now.
  std::string ReasonNow() const;

  float OnShow() override;
  float OnHide() override;
  bool OnBack() override;
  void OnMessage(const std::string& /*message*/, const std::string& /*data*/) override {}

  void Replay();
  void Home(bool IsLoadMapFrom);

  void Fields(FieldVisitor& v) override;

 private:
  // The level's end is told once, however often the popup shows again.
  bool endReported_ = false;
};

}  // namespace mg
