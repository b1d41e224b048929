#pragma once

// Speed Moving's controller: the race, the speeds handed out, the stop and the deciding tap.

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/world/Physics2D.h"

namespace mg {

class ChickenMoving;

// Speed Moving: a flock runs about for a few seconds, each chicken at its own
// speed, then freezes; one tap on the fastest chicken wins, any other loses.
class SpeedMovingController : public Component {
  MG_COMPONENT(SpeedMovingController)
 public:
  // Seconds the chickens run before taps count.
  static constexpr float kRunSeconds = 7;
  static constexpr const char* kFastestName = "MaxSpeedObject";

  static inline Handle<SpeedMovingController> instance;
  // At least three templates, each with a ChickenMoving and a collider on a
  // layer of touchInputMask.
  std::vector<Handle<GameObject>> Chicken;
  Handle<GameObject> Holder;
  float SpeedMax = 0;
  bool IsNoMoving = false;
  RaycastHit2D hit;
  uint32_t touchInputMask = 0;

  void InitGame();
  ChickenMoving* CreateChicken(GameObject& chicken);

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

// The flock of a level: its size, the template each chicken is copied from,
// each one's speed, and the scale of all of them.
struct Flock {
  int count = 0;
  float scale = 1;
  std::vector<size_t> templates;
  std::vector<float> speeds;
};
Flock FlockFor(int level);

}  // namespace mg
