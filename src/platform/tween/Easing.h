#pragma once

// Penner's easing curves, by name, for tweens.

#include <string_view>

namespace mg {

// Penner's easing curves; t runs from 0 to 1.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  OutBounce,
};

// What a tween uses when no easing is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace mg
