#pragma once

// Runs the game in a browser tab; the browser build's main calls it.

#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"

namespace mg::web {

// Runs the game in a browser tab: opens the canvas, hands the frames to the
// browser's frame loop and installs window.mindgym.command. It does not come
// back on success (main's locals stay alive for the loop); it returns the exit
// code when the canvas cannot be opened.
int RunInBrowser(Engine& engine, SettingsStore& store);

}  // namespace mg::web
