#pragma once

// Quick Search's controller: the heap of tiles, the taps from the highest down, the penalty and the
// level's end.

#include <cstdint>
#include <vector>

#include "games/quick_search/Grid.h"
#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Quick Search: a heap of tiles numbered 1..N drops onto the board and the
// player taps them from the highest number down before the time runs out. A
// wrong tap costs 5 seconds and opens a panel naming the number to look for.
class QuickSearchSkillController : public Component {
  MG_COMPONENT_NOCOPY(QuickSearchSkillController)
 public:
  static constexpr int kMaxLevel = 15;
  static constexpr float kWrongTapPenalty = 5;
  static constexpr float kShrinkSeconds = 0.3f;

  static inline Handle<QuickSearchSkillController> instance;
  Handle<GameObject> Holder;
  // Indices 0..6 are used.
  std::vector<Handle<GameObject>> GridTemplates;
  uint32_t touchInputMask = 0;
  // Tiles not yet tapped right, in creation order.
  std::vector<Handle<Grid>> ListGrid;
  Handle<GameObject> PopUpWrongHit;
  Handle<GameObject> ColliderBottom;
  Handle<Text> _NumberFind;
  int color = 0;

  void InitQuickSearchSkill();
  Grid* CreateGrid();
  // The number to tap next; 0 when no tile is left.
  int FindMaxValueInList() const;
  void ShowTarget();
  void ButtonGotIt();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void OnTileTapped(Grid& tile);
  void EndWithFail();
};

}  // namespace mg
