#pragma once

// The steps games take at the end of a level: raising the record, the win and fail popups.

#include "platform/core/GameObject.h"

namespace mg {

// Steps that every game takes at the end of a level, each game in its own
// order and with its own rules: most raise the record by the rule below, a
// few on every win; some mark the level over before the popup, others leave
// that to the popup.

// Marks the level as over: the play controller stops the clock and input.
void MarkGameEnded();
// Opens the result popup in place of any open one: the complete popup on a
// win, the fail popup otherwise. `logEvent` as for ShowPopup.
void ShowResultPopup(bool won, bool logEvent = true);
// MarkGameEnded, then the result popup.
void EndLevel(bool won, bool logEvent = true);
// The record rule of a won level: the record under `key` goes from v to v + 1
// when v + 1 >= the current level. True when it was written.
bool RaiseLevelRecord(const char* key);

// Shows or hides an object by a flag; an unset or gone object is left alone.
void SetShown(GameObject* obj, bool shown);
void SetShown(const Handle<GameObject>& obj, bool shown);

}  // namespace mg
