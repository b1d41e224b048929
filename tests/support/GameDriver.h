#pragma once

// Drives the built game through its automation script over a pipe, one
// command at a time, as a player reading the screen would: send `dump`, read
// the line, decide, send `tap`. Failures carry the game's standard error.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace mg::test {

struct GameStart {
  uint64_t seed = 1;
  std::string dataDir;            // "": a fresh folder owned by the driver
  std::vector<std::string> args;  // further options, after the seed
  bool headless = true;           // false: a window on $DISPLAY, in real time
};

class GameDriver {
 public:
  // Starts MG_BINARY (headless unless asked not to) with the script on standard input.
  explicit GameDriver(uint64_t seed) : GameDriver(GameStart{seed, {}, {}}) {}
  explicit GameDriver(const GameStart& start);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Sends one command; throws once the game has stopped reading.
  void Send(const std::string& line);
  // The next line the game prints; nullopt after `timeoutSeconds` or at its end.
  std::optional<std::string> ReadLine(double timeoutSeconds = 60);
  // Sends a command that answers with one line of JSON, and parses it.
  nlohmann::json Ask(const std::string& command, double timeoutSeconds = 60);
  nlohmann::json Dump() { return Ask("dump"); }
  nlohmann::json Settings() { return Ask("settings"); }

  // Home -> game button -> level select -> the level's button.
  void OpenLevel(const std::string& gameButton, int level);

  // Closes the script and returns the exit code (-1: killed by a signal);
  // throws if the game is still running after `timeoutSeconds`.
  int WaitForExit(double timeoutSeconds = 60);
  // Sends "quit", then as WaitForExit.
  int Quit(double timeoutSeconds = 60);
  // Ends the game at once with SIGKILL, as a power cut or a task killer would.
  void Kill();

  // Everything the game wrote to its standard error so far.
  std::string Errors() const;
  const std::string& DataDir() const { return dataDir_; }

 private:
  [[noreturn]] void Fail(const std::string& why) const;

  TempDir dir_;
  std::string dataDir_;
  std::string errFile_;
  pid_t pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  bool reaped_ = false;
  bool ended_ = false;  // its standard output closed
  std::string buffer_;
};

// --- Reading a scene dump. ---

// The first object named `name`, visible or not, or null.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name);
// The first visible object named `name`, or null.
const nlohmann::json* FindVisible(const nlohmann::json& dump, const std::string& name);
// The object at `path` ("PopupCanvas/PopupComplete/Panel/Score_Win"), or null.
const nlohmann::json* FindPath(const nlohmann::json& dump, const std::string& path);
// Every visible object named `name`, in dump (hierarchy) order.
std::vector<const nlohmann::json*> AllVisible(const nlohmann::json& dump, const std::string& name);
// The child of `parent` named `name`, or null.
const nlohmann::json* ChildOf(const nlohmann::json& dump, const nlohmann::json& parent,
                              const std::string& name);
bool IsVisible(const nlohmann::json& dump, const std::string& name);
// The Text or Image component's content, "<missing>" for a null object.
std::string TextOf(const nlohmann::json* o);
std::string SpriteOf(const nlohmann::json* o);
// "tap X Y" at the centre of the object's rect.
std::string TapCentre(const nlohmann::json& o);
// A stored record from `settings`, 0 when not stored yet.
int RecordOf(const nlohmann::json& settings, const std::string& key);

// The state of the first object carrying `component`, or null.
const nlohmann::json* ComponentOf(const nlohmann::json& dump, const std::string& component);
// The visible object carrying `component` whose `field` is the best by `better`, or null.
const nlohmann::json* BestVisible(
    const nlohmann::json& dump, const std::string& component, const std::string& field,
    const std::function<bool(const nlohmann::json&, const nlohmann::json&)>& better);
// Lets game time pass in quarter seconds until `ready` holds (at most
// `seconds`, a test failure after that); the last dump.
nlohmann::json WaitUntil(GameDriver& game, const std::function<bool(const nlohmann::json&)>& ready,
                       double seconds = 30);

// The visible Odd Number buttons: those to tap, in dump order, and the first one not to.
struct OddNumberBoard {
  std::vector<std::string> targets;
  std::string filler;
};
OddNumberBoard ReadOddNumberBoard(const nlohmann::json& dump);

}  // namespace mg::test
