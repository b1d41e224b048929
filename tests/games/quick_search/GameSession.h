#pragma once

// A run of the game binary driven line by line through the automation
// script on its standard input, as a player reading the screen would: send a
// command, read the dump, decide, tap. Header-only, since only *_test.cpp
// files join the test binary.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg::test {

class GameSession {
 public:
  // Starts MG_BINARY headless with the script on standard input; standard
  // error goes to `stderrFile`.
  GameSession(std::vector<std::string> args, const std::string& stderrFile) {
    // Everything the child needs is made before the fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> all = {MG_BINARY, "--headless", "--script", "-"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, 2);
      close(in[1]);
      close(out[0]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  ~GameSession() {
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sends one command; false once the game has stopped reading.
  bool Send(const std::string& line) {
    std::string l = line + "\n";
    const char* p = l.data();
    size_t left = l.size();
    while (left > 0) {
      ssize_t n = write(toGame_, p, left);
      if (n <= 0) return false;
      p += n;
      left -= size_t(n);
    }
    return true;
  }
  // Sends a command that answers with one line of JSON, and parses it.
  nlohmann::json Ask(const std::string& command, double timeoutSeconds = 60) {
    if (!Send(command)) throw std::runtime_error("the game stopped before '" + command + "'");
    std::optional<std::string> line = ReadLine(timeoutSeconds);
    if (!line) throw std::runtime_error("no answer to '" + command + "'");
    return nlohmann::json::parse(*line);
  }
  nlohmann::json Dump() { return Ask("dump"); }
  nlohmann::json Settings() { return Ask("settings"); }
  // Sends "quit" and waits for the exit code (-1 when killed after the timeout).
  int Quit(double timeoutSeconds = 60) {
    Send("quit");
    close(toGame_);
    toGame_ = -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  std::optional<std::string> ReadLine(double timeoutSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
      if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      end - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0) return std::nullopt;
      pollfd pfd{fromGame_, POLLIN, 0};
      if (poll(&pfd, 1, int(left)) <= 0) return std::nullopt;
      char chunk[65536];
      ssize_t n = read(fromGame_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, size_t(n));
    }
  }

  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  bool exited_ = false;
  std::string buffer_;
};

// Helpers over a scene dump.
inline const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}
inline const nlohmann::json* FindPath(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}
inline std::vector<const nlohmann::json*> FindAll(const nlohmann::json& dump,
                                                  const std::string& name) {
  std::vector<const nlohmann::json*> out;
  for (const auto& o : dump["objects"])
    if (o["name"] == name && o["visible"] == true) out.push_back(&o);
  return out;
}
// "tap X Y" at the centre of an object's rect.
inline std::string TapCentre(const nlohmann::json& object) {
  const auto& r = object["rect"];
  double x = r[0].get<double>() + r[2].get<double>() / 2;
  double y = r[1].get<double>() + r[3].get<double>() / 2;
  return "tap " + std::to_string(x) + " " + std::to_string(y);
}

}  // namespace mg::test
