#include "games/quick_search/Grid.h"

#include <nlohmann/json.hpp>

namespace mg {

void Grid::Remap(const CloneMap& map) {
  GridColor = RemapHandle(GridColor, map);
  Text_Number = RemapHandle(Text_Number, map);
}

void Grid::Dump(nlohmann::json& out) const {
  if (SpriteRenderer* face = GridColor.get())
    out["GridColor"] = face->sprite;
  else
    out["GridColor"] = nullptr;
  if (TextMesh* text = Text_Number.get())
    out["Text_Number"] = text->text;
  else
    out["Text_Number"] = nullptr;
  out["Number"] = Number;
}

}  // namespace mg
