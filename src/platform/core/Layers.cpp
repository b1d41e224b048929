/*
 * Keeps one process-wide table in which a layer's number is its index. NameToLayer appends unknown
 * names, and GetMask goes through it, so merely building a mask can register layers.
 */
#include "platform/core/Layers.h"

#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace mg {
namespace {

std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default", "TransparentFX", "Ignore Raycast", "",
                                        "Water", "UI"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  // GetMask shifts a 32-bit 1 by the layer number, so 31 is the highest usable index.
  if (names.size() >= 32) {
    Log::Error("layer table full, cannot add layer " + std::string(name));
    return 0;
  }
  while (names.size() < 8) names.emplace_back();
  // Six names are built in, so the first added one lands on 8, after blanks at 6 and 7.
  names.emplace_back(name);
  return int(names.size() - 1);
}

std::string LayerMask::LayerToName(int layer) {
  auto& names = Names();
  if (layer < 0 || size_t(layer) >= names.size()) return "";
  return names[size_t(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) mask |= 1u << NameToLayer(n);
  return mask;
}

}  // namespace mg
