// Seeded scripts through every screen, the demo scene and the first games, with
// every dump they print compared to the one kept beside the script. The dump is
// a public interface: a change here must be deliberate, and may only add.
//
// After such a change, rewrite the kept dumps with
//   MG_GOLDEN_REWRITE=1 ./mindgym_tests --gtest_filter='*Golden*'
// and review the difference before committing it; a rewriting run fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace mg {
namespace {

constexpr const char* kSeed = "7";

struct GoldenCase {
  const char* name;   // <name>.script and <name>.dump under tests/golden
  const char* start;  // --start-scene, or null for the loading screen
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::string Folder() { return std::string(MG_TEST_SOURCE_DIR) + "/golden/"; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// An object's place in a dump: its path, and which of that path's objects it is.
std::string ObjectKey(const nlohmann::json& objects, size_t index) {
  const std::string path = objects[index].value("path", "?");
  int nth = 0;
  for (size_t i = 0; i < index; ++i) nth += objects[i].value("path", "?") == path;
  return nth ? path + "#" + std::to_string(nth + 1) : path;
}

// Every place where `got` differs from `want`, as "where: want -> got",
// objects named by their path rather than their index.
void Differences(const nlohmann::json& want, const nlohmann::json& got, const std::string& where,
                 std::vector<std::string>& out) {
  if (want.is_object() && got.is_object()) {
    for (auto it = want.begin(); it != want.end(); ++it) {
      const std::string at = where + "/" + it.key();
      if (!got.contains(it.key()))
        out.push_back(at + ": missing");
      else if (it.key() == "objects" && it->is_array() && got[it.key()].is_array())
        for (size_t i = 0; i < std::max(it->size(), got[it.key()].size()); ++i) {
          if (i >= got[it.key()].size()) {
            out.push_back(at + "/" + ObjectKey(*it, i) + ": missing");
          } else if (i >= it->size()) {
            out.push_back(at + "/" + ObjectKey(got[it.key()], i) + ": extra object");
          } else {
            Differences((*it)[i], got[it.key()][i], at + "/" + ObjectKey(*it, i), out);
          }
        }
      else
        Differences(*it, got[it.key()], at, out);
    }
    for (auto it = got.begin(); it != got.end(); ++it)
      if (!want.contains(it.key())) out.push_back(where + "/" + it.key() + ": new field");
    return;
  }
  if (want.is_array() && got.is_array() && want.size() == got.size()) {
    for (size_t i = 0; i < want.size(); ++i)
      Differences(want[i], got[i], where + "[" + std::to_string(i) + "]", out);
    return;
  }
  if (want != got || want.type() != got.type())
    out.push_back(where + ": " + want.dump() + " -> " + got.dump());
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, DumpsMatchTheKeptOnes) {
  const GoldenCase& c = GetParam();
  const std::string script = Folder() + c.name + ".script";
  const std::string kept = Folder() + c.name + ".dump";
  test::TempDir data;
  std::vector<std::string> args = {"--headless", "--seed",   kSeed, "--data-dir",
                                   data.path(),  "--script", script};
  if (c.start) args.insert(args.end(), {"--start-scene", c.start});
  test::ProcessResult run = test::RunGame(args, "", 600);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  if (const char* rewrite = std::getenv("MG_GOLDEN_REWRITE"); rewrite && *rewrite) {
    std::ofstream(kept, std::ios::binary) << run.out;
    FAIL() << "rewrote " << kept << "; review the difference";
  }

  std::ifstream in(kept, std::ios::binary);
  ASSERT_TRUE(in) << "no kept dumps at " << kept;
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::string> want = Lines(text.str());
  const std::vector<std::string> got = Lines(run.out);
  ASSERT_FALSE(want.empty()) << kept << " holds no dump";
  ASSERT_EQ(got.size(), want.size()) << "dumps printed";

  for (size_t d = 0; d < want.size(); ++d) {
    SCOPED_TRACE("dump " + std::to_string(d + 1));
    if (got[d] == want[d]) continue;
    std::vector<std::string> diffs;
    Differences(nlohmann::json::parse(want[d]), nlohmann::json::parse(got[d]), "", diffs);
    std::string shown;
    for (size_t i = 0; i < diffs.size() && i < 30; ++i) shown += "\n  " + diffs[i];
    if (diffs.size() > 30) shown += "\n  ... " + std::to_string(diffs.size() - 30) + " more";
    if (diffs.empty()) {
      // Equal values written differently (1 against 1.0, another key order).
      size_t at = 0;
      while (at < want[d].size() && at < got[d].size() && want[d][at] == got[d][at]) ++at;
      shown = "\n  same values, text differs from byte " + std::to_string(at) + ": ..." +
              got[d].substr(at > 40 ? at - 40 : 0, 80);
    }
    ADD_FAILURE() << diffs.size() << " differences" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Golden,
    ::testing::Values(GoldenCase{"screens", nullptr}, GoldenCase{"demo", "DemoScene"},
                      GoldenCase{"quick_search", nullptr},
                      GoldenCase{"left_vs_right_brain", nullptr},
                      GoldenCase{"memory_power", nullptr}, GoldenCase{"remember_faces", nullptr},
                      GoldenCase{"odd_number", nullptr}, GoldenCase{"quick_decision", nullptr},
                      GoldenCase{"fastest_fingers", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mg
