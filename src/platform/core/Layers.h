#pragma once

// Named object layers and masks, for ray casts.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mg {

// Named layers for objects (ray casts, masks). Layer 0 is "Default"; other
// names get a number on first use, up to 31.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kEverything = 0xffffffffu;
};

}  // namespace mg
