#pragma once

// The answer to a tap on a locked level: a shake and a short note.

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// The answer to a tap on a locked level: the button shakes and a line over
// the how-to-play card reads "Win level N first" (N the level before it) for
// two seconds; a later tap shows its own line for two seconds more. The note
// is made on the first such tap and lives on a canvas of its own above the
// screen, catching no presses.
class LockedLevelNote : public Component {
  MG_COMPONENT_NOCOPY(LockedLevelNote)
 public:
  static constexpr const char* kName = "LockedLevelNote";
  static constexpr const char* kTextName = "LockedLevelNoteText";
  static constexpr float kSeconds = 2;

  Handle<Text> Line;
  // Game time at which the line goes.
  float hideAt = 0;

  static void Show(GameObject& button, int level);
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
