#pragma once

#include <string>
#include <vector>

namespace mg::test {

struct ProcessResult {
  int exitCode = -1;  // -1: killed or did not start
  std::string out;
  std::string err;
};

// Runs `program` with `args`, feeding `input` on standard input, and collects
// its output. Ends it with SIGKILL after `timeoutSeconds`.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "", double timeoutSeconds = 120);

// Runs the game binary built next to the tests.
ProcessResult RunGame(const std::vector<std::string>& args, const std::string& input = "",
                      double timeoutSeconds = 120);

// A fresh folder under the system's temporary folder, removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace mg::test
