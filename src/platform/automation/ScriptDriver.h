#pragma once

// The script driver: runs a script of taps, waits and dumps against an engine (docs/automation.md).

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/Engine.h"

namespace mg::automation {

// The frame of a scripted run: `wait S` lets S seconds pass in frames this long.
inline constexpr double kScriptFrame = 1.0 / 60.0;

// Where the frames of a scripted run come from: the headless backend (virtual
// time) or the window (real time).
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // One frame.
  virtual void RunFrame() = 0;
  // Lets `seconds` of game time pass in frames.
  virtual void Advance(double seconds) = 0;
  virtual bool Screenshot(const std::filesystem::path& png, std::string* error) = 0;
  // False once the run must end (window closed, the game quit).
  virtual bool Running() const = 0;
};

// Runs automation scripts: one command a line (see docs/automation.md).
class ScriptDriver {
 public:
  ScriptDriver(Engine& engine, FrameHost& host) : engine_(engine), host_(host) {}

  // Bounds of the arguments: a day of game time, and lines no script needs.
  static constexpr double kMaxWaitSeconds = 86400;
  static constexpr long kMaxFrames = 86400L * 60;
  static constexpr std::size_t kMaxScriptLine = 64 * 1024;

  // Runs the commands of `in` to its end, a `quit`, the end of the game or the
  // closing of `out`. Returns the exit code: 0, the game's own, or 2 after a bad
  // command or a failed write (whose message "script:LINE: ..." goes to `err`).
  int Run(std::istream& in, std::ostream& out, std::ostream& err);

  enum class Outcome { Continue, Quit, Error };
  // Executes one line; on Error, `error` says what was wrong.
  Outcome Execute(const std::string& line, std::ostream& out, std::string& error);
  // Whether the last Run ended by `quit`, a bad command or the game's end
  // rather than by the end of its input.
  bool endedEarly() const { return endedEarly_; }

 private:
  void Tap(Vec2 point);
  Engine& engine_;
  FrameHost& host_;
  bool endedEarly_ = false;
};

}  // namespace mg::automation
