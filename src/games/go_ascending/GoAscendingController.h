#pragma once

// Go Ascending's controller: the heap of balls, the memorising time, the taps in order and the
// level's end.

#include <cstdint>
#include <string>
#include <vector>

#include "games/go_ascending/Ball.h"
#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Go Ascending: numbered balls drop into a heap; after the memorising time
// they are all covered with the same plain face, and the player taps them in
// ascending order of their hidden numbers. One wrong tap loses.
class GoAscendingController : public Component {
  MG_COMPONENT(GoAscendingController)
 public:
  static constexpr float kMemoriseSeconds = 10;

  static inline Handle<GoAscendingController> instance;
  Handle<GameObject> Ball;
  Handle<GameObject> Holder;
  std::string GreenBall;
  // Balls not found yet, in creation order, which is ascending order.
  std::vector<Handle<mg::Ball>> ListBall;
  int Target = 0;
  Color defaultColor = Color::White();
  Handle<Text> _score;
  Handle<Text> _target;
  Handle<GameObject> ColliderBottom;
  // Layers of the balls' colliders, for handing presses to their buttons.
  uint32_t touchInputMask = 0;

  // The smallest number left; ListBall must not be empty.
  int FindMinValue() const;
  void ShowScore();
  void ShowTarget();
  void ShowAllBall();
  void InitGame();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  mg::Ball* CreateBall();
  void CoverBalls();
};

// The balls of a level: how many, and their scale.
struct BallSet {
  int count = 0;
  float scale = 0;
};
BallSet BallSetFor(int level);
// The number as a ball shows it: 9 reads "09".
std::string BallNumberText(int number);

}  // namespace mg
