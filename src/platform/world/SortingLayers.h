#pragma once

// The world's sorting layers, back to front.

#include <string>

namespace mg {

// Sorting layers order the world's renderers, back to front: "Background",
// "Default", "Item", "Effect", "ForeGround", "UI", "Top". A name outside that
// list is appended after them the first time it is asked for, so it sorts
// above every known layer (and above unknown names seen before it).
class SortingLayers {
 public:
  static int IndexOf(const std::string& name);
};

}  // namespace mg
