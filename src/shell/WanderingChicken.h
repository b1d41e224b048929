#pragma once

// The base of the two chicken games' birds: a chicken that wanders a field until its game
// stops the flock. Concentration's ChickenController and Speed Moving's ChickenMoving
// give it their speeds, their field and their stop flag.

#include "platform/core/Engine.h"

namespace mg {

// Heads for a random point of the field (x in [-half.x, half.x], y in [-half.y, half.y]),
// slowing as it nears it, and turns its head (+y) towards it, until Stopped() says the
// flock stands.
class WanderingChicken : public Component {
 public:
  // Share of the remaining way covered per second.
  float speed = 0;
  // Share of the remaining turn made per second.
  float rotateSpeed = 5;
  // World point the chicken heads for; z is 0.
  Vec3 newPosition;

  void PositionChange();
  void LookAt2D(Vec3 lookAtPosition);

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 protected:
  WanderingChicken(float startSpeed, Vec2 halfField) : speed(startSpeed), half_(halfField) {}
  // Whether the game has stopped the flock this frame.
  virtual bool Stopped() const = 0;

 private:
  Vec2 half_;
};

// A chicken template under `parent` on the item layer: its sprite, `size` world units
// square, and a tap area a little larger than the bird. The caller adds its chicken.
GameObject& MakeChickenTemplate(Scene& scene, GameObject& parent, const char* name,
                                const char* sprite, float size);

}  // namespace mg
