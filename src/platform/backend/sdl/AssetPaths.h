#pragma once

// Where the art and the font are found at run time.

#include <filesystem>

namespace mg::backend {

// The folder holding sprites/ and fonts/: MINDGYM_ASSETS when set, else
// "assets" next to the running binary, else ../share/mindgym from the binary
// (an installed game), else the source tree's assets folder.
std::filesystem::path AssetsDir();

}  // namespace mg::backend
