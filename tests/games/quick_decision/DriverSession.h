/*
 * Starts the game as a child process with pipes on its standard input and output, and offers
 * helpers that search its JSON scene dumps. Send only writes a command, while Dump and Settings
 * also block for the one line that answers it, which keeps replies matched to requests. Failures
 * in the exchange throw with the end of the game's standard error attached. Finish ends a session
 * in order and must come last; without it the destructor kills the child.
 */
#pragma once

// Drives the built game through its automation driver over a pipe, one
// command at a time, the way a player script would: send `dump`, read the
// line, decide, send `tap`. Header-only so that every game's tests can share it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/RunProcess.h"

namespace mg::test {

class DriverSession {
 public:
  explicit DriverSession(uint64_t seed) : errFile_(dir_.File("stderr.txt")) {
    int in[2], out[2];
    if (pipe(in) || pipe(out)) throw std::runtime_error("pipe failed");
    // Both strings are built before the fork, so the child only has to pass on ready pointers.
    const std::string seedText = std::to_string(seed);
    const std::string data = dir_.File("data");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (err >= 0) dup2(err, 2);
      // The child must not keep these copies: holding in[1], the write end of its own input, it
      // would never see end of file there. When err is -1 its close merely fails.
      for (int fd : {in[0], in[1], out[0], out[1], err}) close(fd);
      execl(MG_BINARY, MG_BINARY, "--headless", "--script", "-", "--data-dir", data.c_str(),
            "--seed", seedText.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied from
      // the test process.
      _exit(127);
    }
    // With the child's ends closed here, a dead game shows up as end of file on reading and as an
    // error on writing, not as an endless wait.
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    // Otherwise writing to a game that has ended would kill the whole test process; now write
    // returns -1 and Send can report it.
    signal(SIGPIPE, SIG_IGN);
  }

  ~DriverSession() {
    if (toGame_ >= 0) close(toGame_);
    // A child already collected by Finish must not be signalled, since its pid may by then belong
    // to another process.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fromGame_ >= 0) close(fromGame_);
  }

  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  void Send(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    // A pipe may take only part of the text, so the rest is offered again until the whole line is
    // through.
    while (done < text.size()) {
      ssize_t n = write(toGame_, text.data() + done, text.size() - done);
      if (n <= 0) Fail("the game stopped reading commands at '" + line + "'");
      done += size_t(n);
    }
  }

  nlohmann::json Dump() {
    Send("dump");
    return Parse(ReadLine());
  }
  nlohmann::json Settings() {
    Send("settings");
    return Parse(ReadLine());
  }

  // Home -> game button -> level select -> the level's button.
  void OpenLevel(const std::string& gameButton, int level) {
    // These lines are only queued in the pipe, so the method can return before the level is open.
    // A following Dump is answered after them.
    Send("wait 2");
    Send("tap " + gameButton);
    Send("wait 0.5");
    Send("tap Level_" + std::to_string(level));
    Send("wait 0.2");
  }

  // Sends quit and returns the exit code.
  int Finish() {
    Send("quit");
    close(toGame_);
    toGame_ = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      // Throwing leaves reaped_ false, so the destructor still kills and collects the child.
      if (std::chrono::steady_clock::now() > deadline) Fail("the game did not quit");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Errors() const {
    std::ifstream f(errFile_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  // Since this never returns, Parse needs no return value after its catch block.
  [[noreturn]] void Fail(const std::string& why) const {
    std::string err = Errors();
    if (err.size() > 4000) err = err.substr(err.size() - 4000);
    throw std::runtime_error(why + "\n--- game's standard error ---\n" + err);
  }

  nlohmann::json Parse(const std::string& line) const {
    try {
      return nlohmann::json::parse(line);
    } catch (const std::exception& e) {
      Fail(std::string("unreadable line from the game: ") + e.what());
    }
  }

  // Returns one line without its newline. One read may bring half a line or several, so what
  // follows the newline stays in buffer_ for the next call. The 60 s cover the whole line, not
  // each read.
  std::string ReadLine() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) Fail("no answer from the game within 60 s");
      pollfd p{fromGame_, POLLIN, 0};
      // A timeout or an interrupted poll goes round again, where the deadline check decides.
      if (poll(&p, 1, int(left.count())) <= 0) continue;
      char buf[65536];
      ssize_t n = read(fromGame_, buf, sizeof buf);
      if (n <= 0) Fail("the game ended before answering");
      buffer_.append(buf, size_t(n));
    }
  }

  // Must stay declared before errFile_, whose initializer calls dir_.File. It is also destroyed
  // after the destructor body has dealt with the game.
  TempDir dir_;
  std::string errFile_;
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  bool reaped_ = false;
  std::string buffer_;
};

// --- Reading a scene dump. ---

// The first visible object named `name`, or null.
inline const nlohmann::json* FindVisible(const nlohmann::json& dump, const std::string& name) {
  // The result points into `dump`, which must outlive it. The const operator[] adds no missing
  // key, so "objects" has to be there.
  for (const auto& o : dump["objects"])
    if (o["name"] == name && o["visible"] == true) return &o;
  return nullptr;
}

// The object at `path` ("PopupCanvas/PopupComplete/Panel/Score_Win"), or null.
inline const nlohmann::json* FindPath(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// Every visible object named `name`, in dump (hierarchy) order.
inline std::vector<const nlohmann::json*> AllVisible(const nlohmann::json& dump,
                                                     const std::string& name) {
  std::vector<const nlohmann::json*> out;
  for (const auto& o : dump["objects"])
    if (o["name"] == name && o["visible"] == true) out.push_back(&o);
  return out;
}

// The child of `parent` named `name`, or null.
inline const nlohmann::json* ChildOf(const nlohmann::json& dump, const nlohmann::json& parent,
                                     const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["parent"] == parent["id"] && o["name"] == name) return &o;
  return nullptr;
}

inline bool IsVisible(const nlohmann::json& dump, const std::string& name) {
  return FindVisible(dump, name) != nullptr;
}

inline std::string TextOf(const nlohmann::json* o) {
  // A placeholder lets a comparison fail with a readable message instead of dereferencing null.
  if (!o) return "<missing>";
  return o->at("components").at("Text").at("text").get<std::string>();
}

inline std::string SpriteOf(const nlohmann::json* o) {
  if (!o) return "<missing>";
  return o->at("components").at("Image").at("sprite").get<std::string>();
}

// "tap X Y" at the centre of the object's rect.
inline std::string TapAt(const nlohmann::json& o) {
  // The rect is x, y, width, height: {10, 20, 100, 40} gives the centre 60, 40.
  const auto& r = o.at("rect");
  float x = r[0].get<float>() + r[2].get<float>() / 2;
  float y = r[1].get<float>() + r[3].get<float>() / 2;
  return "tap " + std::to_string(x) + " " + std::to_string(y);
}

inline int RecordOf(const nlohmann::json& settings, const std::string& key) {
  return settings.contains(key) ? settings[key].get<int>() : 0;
}

}  // namespace mg::test
