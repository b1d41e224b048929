/*
 * Feeds a target with mutated texts for a given time. Run executes the seeds unchanged, then draws
 * inputs in batches; one that shows a new pair of length class and first byte joins the pool from
 * which Mutator takes its starting texts. The input under test is shared with the sanitizer's
 * death callback through a file-level pointer, which therefore has to be set before the target is
 * called.
 */
#include "FuzzLoop.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>

namespace mg::fuzz {
namespace {

// What the death callback writes out: the input under test.
const std::string* current = nullptr;
const char* currentName = "fuzz";

// Only a sanitizer calls it (at a crash); plain builds leave it unused.
[[maybe_unused]] void SaveCurrentInput() {
  // Null before the first input and again after the loop, so a death at those times writes no
  // file.
  if (!current) return;
  const std::string file = std::string(currentName) + ".crash";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(current->data(), 1, current->size(), f);
    std::fclose(f);
    std::fprintf(stderr, "fuzz: the failing input is in %s\n", file.c_str());
  }
}

class Mutator {
 public:
  Mutator(const Target& t, std::uint64_t seed) : target_(t), rng_(seed) {}

  std::string Mutate(const std::vector<std::string>& pool) {
    // The pool and the token list must not be empty: Pick(0) gives 0, which is no valid index
    // there.
    std::string s = pool[Pick(pool.size())];
    const int steps = 1 + int(Pick(4));
    for (int i = 0; i < steps; ++i) Step(s, pool);
    // A step may overshoot maxLength, so the limit is applied once, after the last step.
    if (s.size() > target_.maxLength) s.resize(target_.maxLength);
    return s;
  }

 private:
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::size_t(rng_() % n); }

  void Step(std::string& s, const std::vector<std::string>& pool) {
    switch (Pick(7)) {
      case 0:  // flip a bit
        if (!s.empty()) s[Pick(s.size())] ^= char(1u << Pick(8));
        break;
      case 1:  // any byte, control bytes included
        if (!s.empty()) s[Pick(s.size())] = char(Pick(256));
        break;
      case 2: {  // a token of the grammar
        const std::string& tok = target_.tokens[Pick(target_.tokens.size())];
        s.insert(Pick(s.size() + 1), tok);
        break;
      }
      case 3:  // delete a slice
        if (!s.empty()) {
          const std::size_t at = Pick(s.size());
          // Removes 1 to 16 bytes but stops at the end: with 10 bytes and at = 7, the count is 1
          // to 3.
          s.erase(at, 1 + Pick(std::min<std::size_t>(16, s.size() - at)));
        }
        break;
      case 4: {  // repeat a slice many times: deep nesting, long words and lines
        if (s.empty()) break;
        const std::size_t at = Pick(s.size());
        const std::string slice = s.substr(at, 1 + Pick(std::min<std::size_t>(4, s.size() - at)));
        // A power of two from 1 to 16384, so a 4-byte slice can grow to 65536 bytes unless
        // maxLength ends the loop first.
        const std::size_t times = std::size_t(1) << Pick(15);
        std::string grown;
        grown.reserve(std::min(target_.maxLength, slice.size() * times));
        for (std::size_t k = 0; k < times && grown.size() < target_.maxLength; ++k) grown += slice;
        s.insert(at, grown);
        break;
      }
      case 5: {  // splice with another input
        const std::string& other = pool[Pick(pool.size())];
        s = s.substr(0, Pick(s.size() + 1)) + other.substr(Pick(other.size() + 1));
        break;
      }
      default: {  // a number at an edge
        static const char* kNumbers[] = {"0",   "-1",  "2147483647", "2147483648", "-2147483649",
                                         "1e300", "nan", "inf",       "1.5",       "99999999999999999999",
                                         "-0",  "1e-320"};
        s.insert(Pick(s.size() + 1), kNumbers[Pick(std::size(kNumbers))]);
        break;
      }
    }
  }

  const Target& target_;
  std::mt19937_64 rng_;
};

}  // namespace

Figures Run(const Target& target, double seconds, std::uint64_t seed) {
  currentName = target.name;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(SaveCurrentInput);
#endif
  std::vector<std::string> pool = target.seeds;
  std::set<std::pair<int, unsigned char>> seen;  // (length class, first byte)
  Mutator mutator(target, seed);
  Figures figures;
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  std::string input;
  for (const std::string& s : target.seeds) {
    input = s;
    current = &input;
    target.run(input);
    ++figures.executions;
  }
  while (std::chrono::steady_clock::now() < end) {
    // The clock is read once per 64 inputs, so a run can go on past its time by up to one batch.
    for (int batch = 0; batch < 64; ++batch) {
      input = mutator.Mutate(pool);
      current = &input;
      target.run(input);
      ++figures.executions;
      int lengthClass = 0;
      // Counts the bits of the length: 0 gives class 0, 1 gives 1, and 4 to 7 share class 3.
      for (std::size_t n = input.size(); n > 0; n >>= 1) ++lengthClass;
      const auto key = std::make_pair(lengthClass, input.empty() ? 0 : (unsigned char)input[0]);
      // The insertion comes first, so a new key is marked as seen even when the pool is full.
      if (seen.insert(key).second && pool.size() < 4096) pool.push_back(input);
    }
  }
  current = nullptr;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return figures;
}

}  // namespace mg::fuzz
