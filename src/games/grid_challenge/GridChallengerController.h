#pragma once

// Grid Challenge's controller: the lit sequence, the taps that repeat it and the level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Grid Challenge: cells of a grid light up one after another; the player
// then taps the same cells in the same order. The first wrong tap loses,
// the whole sequence wins. No time limit.
class GridChallengerController : public Component {
  MG_COMPONENT(GridChallengerController)
 public:
  static inline Handle<GridChallengerController> instance;

  // Element 0: the lit cell face; element 1: the plain face (sprite names).
  std::vector<std::string> GridImage;
  // Inactive templates: one cell (image, button, GridButton) and the tick.
  Handle<GameObject> CellTemplate;
  Handle<GameObject> TickTemplate;
  Handle<GameObject> Holder;
  Handle<GridLayoutGroup> _gridLayoutGroup;
  // Cells of the sequence still to tap.
  int _Target = 0;
  // Taps are accepted once the lighting sequence is over.
  bool IsStartClick = false;
  // The cells in creation order; a cell's index is also its object's name.
  std::vector<Handle<GameObject>> ListGrid;
  // Indices of the lit cells in lighting order; the head is the next to tap.
  std::vector<int> OrderID;
  float TotalTimeAnim = 0;

  // Seconds each cell stays lit, and the pause before the first.
  static constexpr float kStep = 0.5f;
  // Seconds a tick stays on a rightly tapped cell.
  static constexpr float kTickTime = 0.3f;

  struct Layout {
    int target;
    int cells;
    int columns;
    Vec2 cell;
  };
  // Sequence length, cell count and grid by level.
  static Layout LayoutFor(int level);

  Routine RunAnim();
  // A tap on the cell named `cell`.
  void Tap(GameObject& cell);

  void Awake() override { instance = Handle<GridChallengerController>(this); }
  void Start() override;
  void Fields(FieldVisitor& v) override;

 private:
  void SetFace(int cell, int face);
};

// One cell of the grid.
class GridButton : public Component {
  MG_COMPONENT(GridButton)
 public:
  Handle<Image> ImageGrid;

  void GridButton_Challenge();

  // Binds the object's Button to GridButton_Challenge (copies bind themselves).
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

// Tells the player whether to watch or to repeat, and how many cells remain.
class GridPrompt : public Component {
  MG_COMPONENT(GridPrompt)
 public:
  Handle<Text> Line;
  void Update() override;
  void Start() override { Update(); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
