/*
 * Starts a private Xvfb server, learns its display number through a pipe and sets DISPLAY for the
 * whole process. The constructor does not throw for a server that is absent or silent: it fills
 * error_ and leaves display_ empty, so callers check ok() first. The destructor stops the server
 * and puts the earlier DISPLAY back. Objects that overlap must therefore end in reverse order of
 * creation.
 */
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace mg::test {

// A private X server (Xvfb) for window tests. It picks a free display number
// itself and the process's DISPLAY points at it until the object goes.
class XvfbDisplay {
 public:
  explicit XvfbDisplay(const std::string& screen = "1280x1400x24") {
    if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
      error_ = "Xvfb is not installed (package xvfb)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = "pipe failed";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      // The pipe is made without close-on-exec because the server writes to this descriptor after
      // the exec. -noreset keeps it from resetting when its last client leaves.
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Without this close, a server that exits early would not show as end of file, and the loop
    // below would wait out its timeout.
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The 15 seconds apply to each byte. The digits "9", "9" and a newline give display ":99".
    while (poll(&p, 1, 15000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      error_ = "Xvfb did not start";
      Stop();
      return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
  }

  ~XvfbDisplay() {
    Stop();
    // An empty earlier value is treated like an unset one.
    if (oldDisplay_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", oldDisplay_.c_str(), 1);
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& display() const { return display_; }

  // Runs a shell command against this display; returns its exit status.
  int Run(const std::string& command) const {
    std::string full = "DISPLAY=" + display_ + " " + command;
    return std::system(full.c_str());
  }

  // Returns the first executable match in PATH order, or an empty string when there is none.
  static std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      std::filesystem::path candidate = std::filesystem::path(dir) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
  }

 private:
  void Stop() {
    // Also guards kill, since a process id of -1 would signal every process the user may signal.
    // Setting pid_ back to -1 makes a second call do nothing.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string oldDisplay_;
  std::string error_;
};

}  // namespace mg::test
