/*
 * Sends each log line to up to three sinks: standard error, a file and an in-memory capture. Info
 * and Error differ only in their tag and share Write, which escapes the text before taking the
 * lock. The sinks and their switches live in one LogState, and its mutex is held for each use, so
 * lines from different threads do not mix.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/core/SafeText.h"

namespace mg {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool echo = true;
  bool capturing = false;
  std::string captured;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(std::string_view level, std::string_view raw) {
  // One call, one line: text from outside (a URL, a key) must not forge further lines.
  const std::string escaped = EscapeControls(raw);
  const std::string_view line = escaped;
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    // A string_view promises no terminator, hence the explicit lengths.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(line.size()),
                 line.data());
  }
  if (s.file.is_open()) {
    s.file << '[' << level << "] " << line << '\n';
    s.file.flush();
  }
  if (s.capturing) {
    s.captured.append("[").append(level).append("] ").append(line).append("\n");
  }
}

}  // namespace

void Log::Info(std::string_view line) { Write("info", line); }
void Log::Error(std::string_view line) { Write("error", line); }

void Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the old file is closed first. If the new one
  // cannot be opened, Write skips the file.
  s.file.close();
  s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::StartCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
}

std::string Log::Captured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.captured;
}

void Log::StopCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = false;
  s.captured.clear();
}

}  // namespace mg
