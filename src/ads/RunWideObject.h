#pragma once

// The objects of the ads subsystem live for the whole run. The first of each
// kind publishes itself in its class-wide `instance` and survives scene loads;
// a copy that arrives with a later load of the same scene removes itself.

#include "platform/core/Engine.h"

namespace mg {

template <class T>
void KeepFirstInstance(Handle<T>& instance, T& self) {
  if (!instance) {
    instance = Handle<T>(&self);
    DontDestroyOnLoad(&self.gameObject());
  } else if (instance.get() != &self) {
    Destroy(&self.gameObject());
  }
}

}  // namespace mg
