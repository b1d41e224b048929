/*
 * Works out one uniform scale from the active children and the grid's own cell size, spacing and
 * column count, anew at each LateUpdate.
 */
#include "shell/GridFit.h"

#include <algorithm>

#include "platform/ui/Ui.h"

namespace mg {

void GridFit::Fit() {
  GameObject& self = gameObject();
  GridLayoutGroup* grid = self.GetComponent<GridLayoutGroup>();
  if (!grid) return;
  int cells = 0;
  for (auto& child : self.children())
    if (!child->destroyed() && child->activeSelf()) ++cells;
  if (cells == 0) return;
  int columns = std::max(1, grid->constraintCount);
  int used = std::min(columns, cells);
  int rows = (cells + columns - 1) / columns;
  float w = used * grid->cellSize.x + (used - 1) * grid->spacing.x;
  float h = rows * grid->cellSize.y + (rows - 1) * grid->spacing.y;
  if (w <= 0 || h <= 0) return;
  // The tighter axis decides. Seven 100 x 100 cells, spacing 10, 3 columns: 3 rows, 320 x 320, so
  // a 600 x 800 area gives min(1.875, 2.5, 3) = 1.875.
  float s = std::min({area.x / w, area.y / h, maxScale});
  self.localScale = {s, s, 1};
}

}  // namespace mg
