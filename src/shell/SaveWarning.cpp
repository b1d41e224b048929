#include "shell/SaveWarning.h"

#include <mutex>
#include <set>

#include "platform/core/Scene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"

namespace mg {
namespace {

// Low enough to clear the titles of the game screens, which start about 50 px down.
constexpr float kBarHeight = 44;

struct BottomScenes {
  std::mutex mutex;
  std::set<std::string, std::less<>> names;
};

BottomScenes& Bottom() {
  static BottomScenes scenes;
  return scenes;
}

bool AtBottom(const Scene* scene) {
  if (!scene) return false;
  BottomScenes& b = Bottom();
  std::lock_guard lock(b.mutex);
  return b.names.count(scene->name()) != 0;
}

}  // namespace

void SaveWarning::PlaceAtBottomIn(const std::string& sceneName) {
  BottomScenes& b = Bottom();
  std::lock_guard lock(b.mutex);
  b.names.insert(sceneName);
}

void SaveWarning::OnInput() {
  // A save that fails matters more than what could not be read at start-up.
  const SettingsStore& store = PlayerPrefs::Store();
  std::string line;
  if (const std::string problem = store.saveProblem(); !problem.empty()) {
    line = "Progress cannot be saved: " + problem;
  } else if (const std::string unread = store.unreadNotice(); !unread.empty()) {
    line = "Some saved progress could not be read: " + unread;
  }
  Engine& engine = Engine::Current();
  const bool bottom = !line.empty() && AtBottom(engine.activeScene());
  if (line == shown_ && bottom == atBottom_) return;
  shown_ = line;
  GameObject* canvas = canvas_.get();
  if (!canvas) {
    if (line.empty()) return;
    canvas = &ui::MakeCanvas(engine.persistentScene(), kCanvasName, kSortingOrder);
    Image& bar = ui::MakeImage(*canvas, kBarName, "", {0, (kBarHeight - kCanvasHeight) / 2},
                               {kCanvasWidth, kBarHeight}, Color{0.55f, 0.08f, 0.08f, 0.92f});
    bar.raycastTarget = false;
    Text& text = ui::MakeText(bar.gameObject(), kTextName, "", {0, 0},
                              {kCanvasWidth - 24, kBarHeight - 8}, 22, Color::White());
    text.wrap = false;
    text.bestFit = true;
    canvas_ = Handle<GameObject>(*canvas);
    bar_ = Handle<GameObject>(bar.gameObject());
    text_ = Handle<Text>(&text);
    atBottom_ = false;
  }
  canvas->SetActive(!line.empty());
  if (line.empty()) return;
  if (GameObject* bar = bar_.get(); bar && bottom != atBottom_) {
    const float edge = (kCanvasHeight - kBarHeight) / 2;
    bar->localPosition.y = bottom ? edge : -edge;
  }
  atBottom_ = bottom;
  if (Text* t = text_.get()) t->text = line;
}

}  // namespace mg
