#pragma once

// Concentration's controller: the flock, the target's change of look, the stop and the deciding
// tap.

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace mg {

// Concentration: a flock wanders over the board; the target looks different
// for a few seconds, then like the others; once the flock stops, one tap on
// the target wins and a tap on any other chicken loses.
class ConcentrationController : public Component {
  MG_COMPONENT(ConcentrationController)
 public:
  // Seconds until the target looks like the others, and until the flock stops.
  static constexpr float kDisguiseSeconds = 4;
  static constexpr float kStopSeconds = 9;
  // The name that the target's copy gets, and no ordinary copy.
  static constexpr const char* kTargetName = "Chicken_2(Clone)";

  static inline Handle<ConcentrationController> instance;
  Handle<GameObject> Chicken_1;
  Handle<GameObject> Chicken_2;
  Handle<GameObject> TargetObject;
  std::string ChickenWhite;
  bool IsStopFly = false;
  uint32_t touchInputMask = 0;

  void InitGame();
  GameObject* CreateChicken(GameObject* chicken);

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

// The flock of a level: ordinary chickens besides the target, and the scale
// of every chicken.
struct ConcentrationFlock {
  int ordinary = 0;
  Vec3 scale;
};
ConcentrationFlock ConcentrationFlockFor(int level);

}  // namespace mg
