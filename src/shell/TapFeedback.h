#pragma once

// What a player sees and hears on a tap that counts; games call it when they judge a tap.

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace mg {

// What a player sees on a tap that counts. Games call these at the moment they
// judge the tap, before or after their own steps: the feedback runs on game
// time (a pause freezes it), is drawn on a canvas of its own above the board
// and below the result popups, catches no presses, and holds up nothing the
// game does next. A null object shows nothing. Each also plays the right or
// wrong sound.
//
// A right tap: a short pulse of `obj`, a green ring round it with a tick on
// its corner and, when `points` > 0, "+points" rising from it and fading.
// The ring and tick go at once when `obj` is replaced, hidden, moved or
// shows something else (the next round laid out on the same buttons); the
// points rise on.
void ShowRightTap(GameObject* obj, int points = 0);
// A wrong tap: a short shake of `obj`, a red ring with a cross, going as above.
void ShowWrongTap(GameObject* obj);
// One of the two, by `right`.
void ShowTap(GameObject* obj, bool right, int points = 0);
// The wrong tap's shake alone, with no ring and no sound: "not now".
void ShakeNo(GameObject* obj);

class Scene;

// After a lost level, what was right: a green ring round `obj` with a tick on
// its corner, in the style of a right tap, that neither fades nor plays a
// sound. It stays on the feedback canvas, under the fail popup's dim layer,
// follows the object and goes only when the object is gone or hidden. Games
// call it just before the fail popup opens. A null object marks nothing.
void MarkAnswer(GameObject* obj);
// Where the shown answer marks of the scene are on the canvas, together; none: nullopt.
std::optional<Rect> AnswerMarksRect(const Scene& scene);

// The scene's feedback canvas, made when missing. Game scenes make it with
// their canvas, so that nothing is added to a scene in the middle of a tap.
GameObject& TapFeedbackCanvas(Scene& scene);

// The canvas the feedback is drawn on, and the names of what it draws.
inline constexpr const char* kTapFeedbackCanvas = "TapFeedback";
inline constexpr const char* kTapFlashRight = "TapRight";
inline constexpr const char* kTapFlashWrong = "TapWrong";
inline constexpr const char* kTapPoints = "TapPoints";
inline constexpr const char* kAnswerMark = "AnswerMark";

}  // namespace mg
