#include "shell/SaveWarning.h"

#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"

namespace mg {
namespace {

constexpr float kBarHeight = 52;

}  // namespace

void SaveWarning::OnInput() {
  const std::string problem = PlayerPrefs::Store().saveProblem();
  if (problem == shown_) return;
  shown_ = problem;
  Engine& engine = Engine::Current();
  GameObject* canvas = canvas_.get();
  if (!canvas) {
    if (problem.empty()) return;
    canvas = &ui::MakeCanvas(engine.persistentScene(), kCanvasName, kSortingOrder);
    Image& bar = ui::MakeImage(*canvas, "SaveWarningBar", "", {0, (kBarHeight - kCanvasHeight) / 2},
                               {kCanvasWidth, kBarHeight}, Color{0.55f, 0.08f, 0.08f, 0.92f});
    bar.raycastTarget = false;
    Text& text = ui::MakeText(bar.gameObject(), kTextName, "", {0, 0},
                              {kCanvasWidth - 24, kBarHeight - 8}, 24, Color::White());
    text.wrap = false;
    text.bestFit = true;
    canvas_ = Handle<GameObject>(*canvas);
    text_ = Handle<Text>(&text);
  }
  canvas->SetActive(!problem.empty());
  if (problem.empty()) return;
  if (Text* t = text_.get()) t->text = "Progress cannot be saved: " + problem;
}

}  // namespace mg
