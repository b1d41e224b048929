/*
 * Hands out the installed settings store, or one shared in-memory store while none is installed.
 */
#include "platform/settings/PlayerPrefs.h"

#include <atomic>
#include <memory>

namespace mg {
namespace {

std::atomic<SettingsStore*> installed{nullptr};

SettingsStore& Fallback() {
  static SettingsStore memory;
  return memory;
}

}  // namespace

SettingsStore& PlayerPrefs::Store() {
  SettingsStore* s = installed.load();
  return s ? *s : Fallback();
}

void PlayerPrefs::Install(SettingsStore* store) {
  // The pointer is not owned: the store must outlive its use.
  installed.store(store);
  if (!store) Fallback().DeleteAll();
}

}  // namespace mg
