#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace mg::test {

// dir_ is declared before dataDir_ and errFile_, so the folder exists by the time their paths are
// built from it.
GameDriver::GameDriver(const GameStart& start)
    : dataDir_(start.dataDir.empty() ? dir_.File("data") : start.dataDir),
      errFile_(dir_.File("stderr.txt")) {
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls.
  std::vector<std::string> all = {MG_BINARY,    "--script", "-",
                                  "--data-dir", dataDir_,   "--seed", std::to_string(start.seed)};
  if (start.headless) all.insert(all.begin() + 1, "--headless");
  all.insert(all.end(), start.args.begin(), start.args.end());
  // The pointers lead into the strings of `all`, which must not change from here until the exec.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Close-on-exec, so that a second game started later holds no end of ours.
  int in[2], out[2];
  // dup2 clears close-on-exec on its copies, so the child keeps just descriptors 0, 1 and 2 from
  // here.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe failed");
  int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (err < 0) throw std::runtime_error("cannot create " + errFile_);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the child's ends closed here, the game's exit shows up as end of file on fromGame_.
  close(in[0]);
  close(out[1]);
  close(err);
  toGame_ = in[1];
  fromGame_ = out[0];
  // Holds for the whole test process: writing to a game that is gone then returns an error, which
  // Send reports, instead of ending the tests.
  signal(SIGPIPE, SIG_IGN);
}

// The child is killed and collected in this body, before the members go, so it is dead when dir_
// removes its folder.
GameDriver::~GameDriver() {
  if (toGame_ >= 0) close(toGame_);
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fromGame_ >= 0) close(fromGame_);
}

void GameDriver::Send(const std::string& line) {
  if (toGame_ < 0) Fail("'" + line + "' sent after the script was closed");
  std::string text = line + "\n";
  size_t done = 0;
  // write may take only part of the text, so the loop goes on from `done` until the newline is out
  // too.
  while (done < text.size()) {
    ssize_t n = write(toGame_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("the game stopped reading commands at '" + line + "'");
    done += size_t(n);
  }
}

// Looks in buffer_ before anything else, so lines that arrived together are handed out one per
// call, even after the game has ended. Text after the last newline stays in the buffer and is not
// returned.
std::optional<std::string> GameDriver::ReadLine(double timeoutSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    if (ended_) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Whole milliseconds are counted, so with 0.4 ms left the wait is already over.
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fromGame_, POLLIN, 0};
    int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno != EINTR) ended_ = true;
    if (ready <= 0) continue;
    char buf[65536];
    ssize_t n = read(fromGame_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Zero is end of file. The loop goes round once more and returns nullopt through ended_.
    if (n <= 0) {
      ended_ = true;
      continue;
    }
    buffer_.append(buf, size_t(n));
  }
}

// Takes the next line as the answer, so a line left unread from an earlier command would be
// mistaken for this one's.
nlohmann::json GameDriver::Ask(const std::string& command, double timeoutSeconds) {
  Send(command);
  std::optional<std::string> line = ReadLine(timeoutSeconds);
  if (!line) {
    Fail(ended_ ? "the game ended before answering '" + command + "'"
                : "no answer to '" + command + "' within " + std::to_string(timeoutSeconds) + " s");
  }
  try {
    return nlohmann::json::parse(*line);
  } catch (const std::exception& e) {
    Fail("unreadable answer to '" + command + "': " + e.what());
  }
}

// Reads nothing back. The waits are script commands too, queued in the pipe between the taps, so
// this returns without waiting for the level to open.
void GameDriver::OpenLevel(const std::string& gameButton, int level) {
  Send("wait 2");
  Send("tap " + gameButton);
  Send("wait 0.5");
  Send("tap Level_" + std::to_string(level));
  Send("wait 0.2");
}

// waitpid follows the signal, so the process is gone when this returns and its data folder can be
// given to a new driver.
void GameDriver::Kill() {
  if (reaped_) Fail("the game has already ended");
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  reaped_ = true;
}

// Closing the pipe gives the script its end of input, and a later Send throws. On a timeout
// reaped_ stays false, so the destructor still kills the child.
int GameDriver::WaitForExit(double timeoutSeconds) {
  if (reaped_) Fail("the game's exit code was already taken");
  if (toGame_ >= 0) {
    close(toGame_);
    toGame_ = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the game runs, which leaves room to check the deadline between the
    // 10 ms sleeps.
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) break;
    if (r < 0 && errno != EINTR) Fail("lost track of the game");
    if (std::chrono::steady_clock::now() > deadline) Fail("the game did not quit");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reaped_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameDriver::Quit(double timeoutSeconds) {
  Send("quit");
  return WaitForExit(timeoutSeconds);
}

// Standard error is a file and not a pipe, so it cannot fill up and block the game, and it can be
// read while the game runs or after it.
std::string GameDriver::Errors() const {
  std::ifstream f(errFile_);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void GameDriver::Fail(const std::string& why) const {
  std::string err = Errors();
  // Keeps the end, where the latest messages are: of 5000 bytes, the first 1000 are dropped.
  if (err.size() > 4000) err = err.substr(err.size() - 4000);
  throw std::runtime_error(why + "\n--- game's standard error ---\n" + err);
}

// The result points into `dump`, so the dump must be kept in a variable for as long as the pointer
// is used. The same goes for the other finders.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump.at("objects"))
    if (o["name"] == name) return &o;
  return nullptr;
}

const nlohmann::json* FindVisible(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump.at("objects"))
    if (o["name"] == name && o["visible"] == true) return &o;
  return nullptr;
}

const nlohmann::json* FindPath(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump.at("objects"))
    if (o["path"] == path) return &o;
  return nullptr;
}

std::vector<const nlohmann::json*> AllVisible(const nlohmann::json& dump, const std::string& name) {
  std::vector<const nlohmann::json*> out;
  for (const auto& o : dump.at("objects"))
    if (o["name"] == name && o["visible"] == true) out.push_back(&o);
  return out;
}

// Matches the parent's id, so only direct children count and equal names under other parents are
// passed over.
const nlohmann::json* ChildOf(const nlohmann::json& dump, const nlohmann::json& parent,
                              const std::string& name) {
  for (const auto& o : dump.at("objects"))
    if (o["parent"] == parent["id"] && o["name"] == name) return &o;
  return nullptr;
}

bool IsVisible(const nlohmann::json& dump, const std::string& name) {
  return FindVisible(dump, name) != nullptr;
}

// Only a null object gives the placeholder, which lets a comparison fail with readable text. An
// object without the component makes at() throw.
std::string TextOf(const nlohmann::json* o) {
  if (!o) return "<missing>";
  return o->at("components").at("Text").at("text").get<std::string>();
}

std::string SpriteOf(const nlohmann::json* o) {
  if (!o) return "<missing>";
  return o->at("components").at("Image").at("sprite").get<std::string>();
}

// The rect is x, y, width, height: [100, 200, 50, 30] gives "tap 125.000000 215.000000".
std::string TapCentre(const nlohmann::json& o) {
  const auto& r = o.at("rect");
  double x = r[0].get<double>() + r[2].get<double>() / 2;
  double y = r[1].get<double>() + r[3].get<double>() / 2;
  return "tap " + std::to_string(x) + " " + std::to_string(y);
}

int RecordOf(const nlohmann::json& settings, const std::string& key) {
  return settings.contains(key) ? settings[key].get<int>() : 0;
}

const nlohmann::json* ComponentOf(const nlohmann::json& dump, const std::string& component) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["components"].contains(component)) return &o["components"][component];
  return nullptr;
}

const nlohmann::json* BestVisible(
    const nlohmann::json& dump, const std::string& component, const std::string& field,
    const std::function<bool(const nlohmann::json&, const nlohmann::json&)>& better) {
  const nlohmann::json* best = nullptr;
  for (const nlohmann::json& o : dump["objects"])
    if (o["visible"] == true && o["components"].contains(component) &&
        (!best || better(o["components"][component][field],
                         (*best)["components"][component][field])))
      best = &o;
  return best;
}

nlohmann::json WaitUntil(GameDriver& game, const std::function<bool(const nlohmann::json&)>& ready,
                       double seconds) {
  nlohmann::json d = game.Dump();
  for (double t = 0; t < seconds && !ready(d); t += 0.25) {
    game.Send("wait 0.25");
    d = game.Dump();
  }
  EXPECT_TRUE(ready(d)) << "the game never got ready";
  return d;
}

// `filler` stays empty when each visible button is a target.
OddNumberBoard ReadOddNumberBoard(const nlohmann::json& dump) {
  OddNumberBoard board;
  for (const nlohmann::json& o : dump["objects"]) {
    if (!o["visible"] || !o["components"].contains("OddNumberButton")) continue;
    if (o["components"]["OddNumberButton"]["IsClick"])
      board.targets.push_back(o["name"]);
    else if (board.filler.empty())
      board.filler = o["name"];
  }
  return board;
}

}  // namespace mg::test
