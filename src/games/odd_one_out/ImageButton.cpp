#include "games/odd_one_out/ImageButton.h"

#include "games/odd_one_out/OddOneOutController.h"
#include "platform/core/Fields.h"
#include "platform/ui/Ui.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {

void ImageButton::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("SetButton", [this] { SetButton(); });
}

void ImageButton::SetButton() {
  ShowTap(&gameObject(), IsKey, OddOneOutController::kPointsPerBoard);
  if (IsKey) {
    if (OddOneOutController* c = OddOneOutController::instance.get()) c->Solved();
    return;
  }
  if (OddOneOutController* c = OddOneOutController::instance.get())
    for (const Handle<GameObject>& p : c->images())
      if (ImageButton* b = p ? p->GetComponent<ImageButton>() : nullptr; b && b->IsKey)
        MarkAnswer(p.get());
  EndLevel(false);
}

void ImageButton::Fields(FieldVisitor& v) { MG_FIELD(v, IsKey); }

}  // namespace mg
