#include "shell/WanderingChicken.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"

namespace mg {

void WanderingChicken::Start() { PositionChange(); }

void WanderingChicken::PositionChange() {
  const float x = Random::Range(-half_.x, half_.x);
  const float y = Random::Range(-half_.y, half_.y);
  newPosition = {x, y, 0};
}

void WanderingChicken::Update() {
  if (Stopped()) return;
  GameObject& self = gameObject();
  const Vec3 p = self.position();
  if (std::hypot(p.x - newPosition.x, p.y - newPosition.y) < 1) PositionChange();
  self.setPosition(math::Lerp(p, newPosition, Time::deltaTime() * speed));
  LookAt2D(newPosition);
}

void WanderingChicken::LookAt2D(Vec3 lookAtPosition) {
  GameObject& self = gameObject();
  const Vec3 p = self.position();
  const float degrees = std::atan2(lookAtPosition.x - p.x, lookAtPosition.y - p.y) * 57.29578f;
  // Turning about -z by `degrees` points local +y at the target.
  const float turned = math::SlerpAngle(self.rotation(), -degrees, Time::deltaTime() * rotateSpeed);
  // Kept within one turn, so that a long run does not pile up whole turns.
  self.setRotation(std::remainder(turned, 360.f));
}

void WanderingChicken::Fields(FieldVisitor& v) {
  MG_FIELD(v, speed);
  MG_FIELD(v, rotateSpeed);
  MG_DUMPED(v, newPosition, {newPosition.x, newPosition.y, newPosition.z});
}

GameObject& MakeChickenTemplate(Scene& scene, GameObject& parent, const char* name,
                                const char* sprite, float size) {
  GameObject& chicken = scene.CreateObject(name, &parent);
  chicken.layer = LayerMask::NameToLayer(GameConsts::LAYER_ITEM);
  SpriteRenderer& look = chicken.AddComponent<SpriteRenderer>();
  look.sprite = sprite;
  look.size = {size, size};
  look.sortingLayerName = "Item";
  // The body, a little generous: a tap at the edge of the bird counts.
  CircleCollider2D& body = chicken.AddComponent<CircleCollider2D>();
  body.radius = 0.6f;
  body.isTrigger = true;
  return chicken;
}

}  // namespace mg
