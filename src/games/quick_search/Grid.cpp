#include "games/quick_search/Grid.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace mg {

void Grid::Fields(FieldVisitor& v) {
  MG_FIELD(v, GridColor, AsSprite);
  MG_FIELD(v, Text_Number, AsText);
  MG_FIELD(v, Number);
}

}  // namespace mg
