/*
 * Turns a tween's linear progress into an eased fraction and gives each curve a text name.
 * Evaluate picks one closed-form formula per Ease value and keeps no state, so calls are
 * independent of each other. The curves run from 0 to 1, apart from float rounding, but the Back
 * ones leave that range on the way. Nothing is clamped here, so callers must keep t within 0..1.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace mg {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolas share the factor 7.5625, each shifted to its own centre and lifted so that
// neighbours meet at 1. At t = 2/2.75 the third piece gives 0.0625 + 0.9375 = 1; changing one
// constant alone breaks a join.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  using math::kPi;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      float s = kBack * 1.525f;
      float u = t * 2;
      // The halves join at 0.5: u = 1 gives 0.5 * ((s + 1) - s), and u = -1 below gives 0.5 * (-1
      // + 2).
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  // Reached only by a value outside the enumerators, which then acts as Linear; EaseName falls
  // back the same way.
  return t;
}

std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "linear";
    case Ease::InQuad: return "easeInQuad";
    case Ease::OutQuad: return "easeOutQuad";
    case Ease::InOutQuad: return "easeInOutQuad";
    case Ease::InCubic: return "easeInCubic";
    case Ease::OutCubic: return "easeOutCubic";
    case Ease::InOutCubic: return "easeInOutCubic";
    case Ease::InQuart: return "easeInQuart";
    case Ease::OutQuart: return "easeOutQuart";
    case Ease::InOutQuart: return "easeInOutQuart";
    case Ease::InSine: return "easeInSine";
    case Ease::OutSine: return "easeOutSine";
    case Ease::InOutSine: return "easeInOutSine";
    case Ease::InBack: return "easeInBack";
    case Ease::OutBack: return "easeOutBack";
    case Ease::InOutBack: return "easeInOutBack";
    case Ease::OutBounce: return "easeOutBounce";
  }
  return "linear";
}

}  // namespace mg
