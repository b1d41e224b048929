/*
 * Reports a tile's face sprite, number text and number value to a field visitor.
 */
#include "games/quick_search/Grid.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace mg {

void Grid::Fields(FieldVisitor& v) {
  v("GridColor", GridColor, AsSprite);
  v("Text_Number", Text_Number, AsText);
  v("Number", Number);
}

}  // namespace mg
