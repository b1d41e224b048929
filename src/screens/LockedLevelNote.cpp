#include "screens/LockedLevelNote.h"

#include <string>

#include "platform/core/Fields.h"
#include "shell/TapFeedback.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Above everything of the screen, over the middle of the how-to-play card:
// it covers no level, and the player reads it where the rules stand.
constexpr int kSortingOrder = 5;
constexpr Vec2 kAt{0, -388};
constexpr Vec2 kSize{640, 140};

LockedLevelNote& NoteIn(Scene& scene) {
  for (auto& root : scene.roots())
    if (!root->destroyed() && root->name == LockedLevelNote::kName)
      if (auto* note = root->GetComponent<LockedLevelNote>()) return *note;
  GameObject& canvas = ui::MakeCanvas(scene, LockedLevelNote::kName, kSortingOrder);
  // Opaque, so that the card's text does not show through it.
  Image& pill = ui::MakeImage(canvas, "Pill", "panel", kAt, kSize, theme::kTextTitle);
  pill.raycastTarget = false;
  ui::MakeImage(pill.gameObject(), "Lock", "glyph_lock", {-236, 0}, {56, 56}).raycastTarget = false;
  Text& line = ui::MakeText(pill.gameObject(), LockedLevelNote::kTextName, "", {36, 0}, {440, 80},
                            40, theme::kTextLight);
  line.bold = true;
  line.bestFit = true;
  LockedLevelNote& note = canvas.AddComponent<LockedLevelNote>();
  note.Line = Handle<Text>(&line);
  return note;
}

}  // namespace

void LockedLevelNote::Show(GameObject& button, int level) {
  ShakeNo(&button);
  Scene* scene = button.scene();
  if (!scene) return;
  LockedLevelNote& note = NoteIn(*scene);
  if (Text* t = note.Line.get()) {
    t->text = "Win level " + std::to_string(level - 1) + " first";
    t->gameObject().parent()->SetActive(true);
  }
  note.hideAt = Time::time() + kSeconds;
}

void LockedLevelNote::Update() {
  Text* t = Line.get();
  if (t && Time::time() >= hideAt) t->gameObject().parent()->SetActive(false);
}

void LockedLevelNote::Fields(FieldVisitor& v) {
  MG_FIELD(v, Line);
  MG_FIELD(v, hideAt);
}

}  // namespace mg
