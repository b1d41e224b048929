/*
 * Turns sorting layer names into indices in one process-wide list, so an index, once given, stays
 * valid for later comparisons.
 */
#include "platform/world/SortingLayers.h"

#include <vector>

namespace mg {

int SortingLayers::IndexOf(const std::string& name) {
  static std::vector<std::string> names{"Background", "Default", "Item", "Effect",
                                        "ForeGround", "UI",      "Top"};
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  names.push_back(name);
  return int(names.size() - 1);
}

}  // namespace mg
