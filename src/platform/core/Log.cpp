#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/core/SafeText.h"

namespace mg {
namespace {

struct LogState {
  std::mutex mutex;
  int file = -1;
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
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(line.size()),
                 line.data());
  }
  if (s.file >= 0) {
    std::string text;
    text.append("[").append(level).append("] ").append(line).append("\n");
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t n = ::write(s.file, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // a full disk loses log lines, never the game
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  if (s.capturing) {
    s.captured.append("[").append(level).append("] ").append(line).append("\n");
  }
}

}  // namespace

void Log::Info(std::string_view line) { Write("info", line); }
void Log::Error(std::string_view line) { Write("error", line); }

std::string Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file >= 0) ::close(s.file);
  s.file = -1;
  // Opened without blocking, as a FIFO would hold the open (or a later write) until a reader
  // came; anything but a regular file is refused.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      return "not a regular file";
    }
    return std::strerror(err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  s.file = fd;
  return {};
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
