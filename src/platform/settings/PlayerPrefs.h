#pragma once

// The game's view of the settings store: get and set integers and strings, and Save.

#include <string>

#include "platform/settings/SettingsStore.h"

namespace mg {

// The game's view of the process's settings store. Until the application
// installs its store, an in-memory one serves (tests, tools).
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static bool Save() { return Store().Flush(); }

  static SettingsStore& Store();
  // Makes `store` the process's store (null: back to a fresh in-memory store).
  static void Install(SettingsStore* store);
};

}  // namespace mg
