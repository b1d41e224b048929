#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"

namespace mg {

// How the scene dump shows a reference field: the name of the object it
// points at, or null when it is unset or that object is gone.
template <class T>
nlohmann::json RefName(const Handle<T>& h) {
  T* t = h.get();
  if (!t) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>)
    return t->name;
  else
    return t->gameObject().name;
}

template <class T>
nlohmann::json RefNames(const std::vector<Handle<T>>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const Handle<T>& h : list) out.push_back(RefName(h));
  return out;
}

}  // namespace mg
