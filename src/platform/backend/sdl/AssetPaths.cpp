#include "platform/backend/sdl/AssetPaths.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace mg::backend {
namespace {

std::filesystem::path FindAssets() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("MINDGYM_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside / "sprites", ec)) return beside;
    // An installed game: PREFIX/bin/mindgym beside PREFIX/share/mindgym.
    fs::path installed = exe.parent_path().parent_path() / "share" / "mindgym";
    if (fs::is_directory(installed / "sprites", ec)) return installed;
  }
  return MG_ASSETS_DIR;
}

}  // namespace

std::filesystem::path AssetsDir() {
  std::filesystem::path dir = FindAssets();
  // Once a run is enough to tell which copy of the art a binary uses.
  static bool logged = false;
  if (!logged) {
    logged = true;
    Log::Info("assets from " + dir.string());
  }
  return dir;
}

}  // namespace mg::backend
