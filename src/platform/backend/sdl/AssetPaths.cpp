#include "platform/backend/sdl/AssetPaths.h"

#include <cstdlib>
#include <system_error>

namespace mg::backend {

std::filesystem::path AssetsDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("MINDGYM_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside / "sprites", ec)) return beside;
  }
  return MG_ASSETS_DIR;
}

}  // namespace mg::backend
