#pragma once

// A fixed-seed mutation loop for the readers of outside input (clang's libFuzzer is not part of
// the set-up). Inputs grow from a few seed texts by byte flips, insertions of characters that
// matter to the grammars, deletions, repeats of a slice (deep nesting, long lines) and splices
// of two inputs; an input that reaches a new length class or a new first byte joins the pool.
// Run under the sanitizers: a fault aborts the process, and the input that caused it is
// written to "<target>.crash" in the current folder first.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::fuzz {

struct Target {
  const char* name;
  std::vector<std::string> seeds;
  // Characters worth inserting: the grammar's punctuation and keywords.
  std::vector<std::string> tokens;
  std::size_t maxLength;
  std::function<void(std::string_view)> run;
};

struct Figures {
  std::uint64_t executions = 0;
  double seconds = 0;
};

// Runs `target` for `seconds` from `seed`; returns the executions done.
Figures Run(const Target& target, double seconds, std::uint64_t seed);

}  // namespace mg::fuzz
