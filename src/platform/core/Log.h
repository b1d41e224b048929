#pragma once

// The developers' log, plain and error lines; safe from any thread.

#include <filesystem>
#include <string>
#include <string_view>

namespace mg {

// The developers' log: plain and error lines. Lines go to standard error and,
// once a file is set, are appended to it too. Safe to call from any thread.
class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);

  // Appends to `path` from now on. Only a regular file (or a new one) is taken, and opening
  // never waits; otherwise the log has no file and the reason is returned (empty on success).
  static std::string SetFile(const std::filesystem::path& path);
  // Echo to standard error (on by default; tests may silence it).
  static void SetEcho(bool echo);

  // Recent lines kept in memory so tests can look at what was logged.
  static void StartCapture();
  static std::string Captured();
  static void StopCapture();
};

}  // namespace mg
