#include "platform/automation/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/automation/SceneDump.h"
#include "platform/core/Calendar.h"
#include "platform/core/FileIo.h"
#include "platform/core/Numbers.h"
#include "platform/core/SafeText.h"
#include "platform/input/Input.h"
#include "platform/settings/PlayerPrefs.h"

namespace mg::automation {
namespace {

// Splits at any whitespace and knows no quoting, so a file name given to a command cannot contain
// spaces. A trailing carriage return is dropped as well.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A number within [-bound, bound]; nothing beyond is meaningful, and the bound keeps every
// conversion (to float, to a frame count) defined.
std::optional<double> Number(const std::string& s, double bound) {
  std::optional<double> v = ParseDouble(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  if (*v < -bound || *v > bound) return std::nullopt;
  return v;
}

// The whole word must be used up: "12" passes, while "12x", "1.5", "+3" and a value too large for
// long give nothing. Negative numbers pass, so the caller checks the range.
std::optional<long> Whole(const std::string& s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A point far off the canvas still taps nothing; beyond this it is a typing mistake.
constexpr double kMaxCoordinate = 1e6;

// Writes one line of JSON to a file, or to `out` when no file is named.
bool Emit(const nlohmann::json& j, const std::vector<std::string>& words, std::ostream& out,
          std::string& error) {
  // Bytes that are not valid UTF-8, say in an object's name, are replaced; the default handler
  // would throw and end the run.
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  // The first word is the command itself, so a file name is the second.
  if (words.size() < 2) {
    out << text;
    out.flush();
    return true;  // a closed standard output is noticed by Run
  }
  std::string why;
  if (!WriteWholeFile(words[1], text, &why)) {
    error = ShortenInput(why);
    return false;
  }
  return true;
}

// A dump of a full screen builds a megabyte or two of JSON; once written, the heap it took goes
// back to the system, so that a driven run measures the game rather than its driver.
void ReturnDumpMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// kLine covers an empty line too, so a blank line in the script is not mistaken for its end.
enum class LineStatus { kLine, kEnd, kTooLong };

// std::getline without its unbounded buffer: a line longer than kMaxScriptLine is refused as
// soon as it passes the limit, without reading on to its end, which may never come
// (/dev/zero, an endless pipe).
LineStatus ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (!buf || !in.good()) return LineStatus::kEnd;
  bool any = false;
  for (;;) {
    const auto c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() == ScriptDriver::kMaxScriptLine) return LineStatus::kTooLong;
    line += std::char_traits<char>::to_char_type(c);
  }
  return any ? LineStatus::kLine : LineStatus::kEnd;
}

}  // namespace

// Press and release fall into separate frames, so the game gets a frame with the pointer down
// before it sees it lifted. Each tap therefore costs two frames.
void ScriptDriver::Tap(Vec2 point) {
  InputOf(engine_).PointerDown(point);
  host_.RunFrame();
  InputOf(engine_).PointerUp(point);
  host_.RunFrame();
}

ScriptDriver::Outcome ScriptDriver::Execute(const std::string& line, std::ostream& out,
                                            std::string& error) {
  auto words = Words(line);
  if (words.empty() || words[0][0] == '#') return Outcome::Continue;
  const std::string& cmd = words[0];
  auto arity = [&](size_t lo, size_t hi) {
    if (words.size() - 1 < lo || words.size() - 1 > hi) {
      error = "'" + cmd + "' takes " +
              (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
              " argument" + (hi == 1 ? "" : "s");
      return false;
    }
    return true;
  };

  if (cmd == "wait") {
    if (!arity(1, 1)) return Outcome::Error;
    auto s = Number(words[1], kMaxWaitSeconds);
    if (!s || *s < 0) {
      error = "wait needs a number of seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) +
              ", not '" + ShortenInput(words[1]) + "'";
      return Outcome::Error;
    }
    host_.Advance(*s);
  } else if (cmd == "frames") {
    if (!arity(1, 1)) return Outcome::Error;
    auto n = Whole(words[1]);
    if (!n || *n < 0 || *n > kMaxFrames) {
      error = "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" +
              ShortenInput(words[1]) + "'";
      return Outcome::Error;
    }
    for (long i = 0; i < *n && host_.Running(); ++i) host_.RunFrame();
  } else if (cmd == "tap") {
    auto x = words.size() == 3 ? Number(words[1], kMaxCoordinate) : std::nullopt;
    auto y = words.size() == 3 ? Number(words[2], kMaxCoordinate) : std::nullopt;
    if (x && y) {
      Tap({float(*x), float(*y)});
    } else {
      if (words.size() < 2) {
        error = "tap needs X Y or a NAME";
        return Outcome::Error;
      }
      // Names may hold spaces: everything after "tap ".
      std::string name = line.substr(line.find(words[1], line.find("tap") + 3));
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
      GameObject* target = FindVisible(engine_, name);
      if (!target) {
        error = "no visible object named '" + ShortenInput(name) + "'";
        return Outcome::Error;
      }
      Tap(ObjectCanvasRect(*target)->Center());
    }
  } else if (cmd == "back") {
    if (!arity(0, 0)) return Outcome::Error;
    InputOf(engine_).BackDown();
    InputOf(engine_).BackUp();
    host_.RunFrame();
  } else if (cmd == "focus") {
    if (!arity(1, 1) || (words[1] != "lost" && words[1] != "gained")) {
      error = "focus takes 'lost' or 'gained'";
      return Outcome::Error;
    }
    engine_.NotifyFocus(words[1] == "gained");
  } else if (cmd == "network") {
    if (!arity(1, 1) || (words[1] != "online" && words[1] != "offline")) {
      error = "network takes 'online' or 'offline'";
      return Outcome::Error;
    }
    engine_.reachability = words[1] == "online" ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable;
  } else if (cmd == "today") {
    if (!arity(1, 1)) return Outcome::Error;
    if (std::string problem = calendar::DateProblem(words[1]); !problem.empty()) {
      error = "today: " + problem;
      return Outcome::Error;
    }
    calendar::SetToday(*calendar::ParseDate(words[1]));
  } else if (cmd == "dump") {
    if (!arity(0, 1)) return Outcome::Error;
    const bool ok = Emit(DumpScene(engine_), words, out, error);
    ReturnDumpMemory();
    if (!ok) return Outcome::Error;
  } else if (cmd == "settings") {
    if (!arity(0, 1)) return Outcome::Error;
    if (!Emit(PlayerPrefs::Store().ToJson(), words, out, error)) return Outcome::Error;
  } else if (cmd == "screenshot") {
    if (!arity(1, 1)) return Outcome::Error;
    std::string why;
    if (!host_.Screenshot(words[1], &why)) {
      error = "screenshot failed: " + ShortenInput(why);
      return Outcome::Error;
    }
  } else if (cmd == "quit") {
    if (!arity(0, 0)) return Outcome::Error;
    return Outcome::Quit;
  } else {
    error = "unknown command '" + ShortenInput(cmd) + "'";
    return Outcome::Error;
  }
  return Outcome::Continue;
}

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  // Set first so that the early returns below leave it true; only the end of the function, reached
  // when the input is used up, can clear it.
  endedEarly_ = true;
  for (int number = 1; host_.Running(); ++number) {
    const LineStatus status = ReadLine(in, line);
    if (status == LineStatus::kEnd) break;
    if (status == LineStatus::kTooLong) {
      err << "script:" << number << ": line longer than " << kMaxScriptLine << " bytes"
          << std::endl;
      return 2;
    }
    std::string error;
    switch (Execute(line, out, error)) {
      case Outcome::Continue: break;
      case Outcome::Quit: return 0;
      case Outcome::Error:
        err << "script:" << number << ": " << error << std::endl;
        return 2;
    }
    // Flushing after each command brings a failed write to light here, not many commands later.
    out.flush();
    if (!out) {
      // Whoever read the answers has gone: nothing more can be told, so the run ends as if
      // the script had.
      err << "script:" << number << ": standard output is closed; the run ends" << std::endl;
      return engine_.quitRequested ? engine_.quitCode : 0;
    }
    if (engine_.quitRequested) return engine_.quitCode;
  }
  if (in.bad()) {
    err << "script: cannot read the script any further" << std::endl;
    return 2;
  }
  // Reached when the loop stopped because the host no longer runs; a quit asked for by the game
  // still decides the exit code.
  if (engine_.quitRequested) return engine_.quitCode;
  // A host that stopped without a quit request, such as a closed window, also counts as an early
  // end.
  endedEarly_ = !host_.Running();
  return 0;
}

}  // namespace mg::automation
