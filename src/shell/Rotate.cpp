#include "shell/Rotate.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace mg {

void Rotate::Start() {
  angle = Vec3{0, 0, gameObject().rotation()};
  baseScaleX_ = gameObject().localScale.x;
}

void Rotate::Update() {
  angle.y += Time::deltaTime() * 100;
  GameObject& o = gameObject();
  o.setRotation(angle.z);
  // Half width at 60 degrees, none at 90, mirrored at 180.
  o.localScale.x = baseScaleX_ * std::cos(angle.y * math::kDeg2Rad);
}

void Rotate::Fields(FieldVisitor& v) { MG_FIELD(v, angle); }

}  // namespace mg
