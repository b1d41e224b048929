// A process killed in the middle of a flush must leave the old or the new file, never a broken
// or mixed one. A forked child flushes two alternating contents in a tight loop; the parent
// kills it with SIGKILL at random moments and checks the file after every kill.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"

namespace mg {
namespace {

constexpr int kKeys = 50;

// Content 'A' and content 'B' give every key a different value, and B's strings are longer, so
// a mix of the two or a cut-off file cannot pass for either.
void Fill(SettingsStore& store, char which) {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "key" + std::to_string(100 + i);
    if (i % 2 == 0) {
      store.SetInt(key, which == 'A' ? i : 100000 + i);
    } else {
      store.SetString(
          key, which == 'A' ? "a" + std::to_string(i) : std::string(150, 'b') + std::to_string(i));
    }
  }
}

nlohmann::json Content(char which) {
  SettingsStore store;
  Fill(store, which);
  return store.ToJson();
}

// Never returns. Tells the parent through `out` which content each completed flush wrote.
[[noreturn]] void FlushForever(const std::filesystem::path& file, int out) {
  SettingsStore store(file);
  char which = store.GetInt("key100", -1) == 0 ? 'B' : 'A';
  for (;;) {
    Fill(store, which);
    if (!store.Flush()) ::_exit(3);
    if (::write(out, &which, 1) != 1) ::_exit(4);
    which = which == 'A' ? 'B' : 'A';
  }
}

TEST(SettingsStoreCrashTest, KilledFlushLeavesTheOldOrTheNewFile) {
  constexpr int kKills = 200;
  constexpr int kMinKills = 50;  // if the machine is too slow for all of them in time
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);

  test::TempFolder dir;
  const auto file = dir / "settings.json";
  const nlohmann::json contentA = Content('A');
  const nlohmann::json contentB = Content('B');

  // Start from content A, and time a flush to spread the kills over a few of them.
  std::chrono::microseconds flushTime{};
  {
    SettingsStore store(file);
    Fill(store, 'A');
    ASSERT_TRUE(store.Flush());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
      Fill(store, i % 2 == 0 ? 'B' : 'A');
      ASSERT_TRUE(store.Flush());
    }
    flushTime = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start) /
                4;
  }
  const auto maxDelay = std::clamp<std::int64_t>(3 * flushTime.count(), 200, 50000);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::int64_t> delay(0, maxDelay);

  int kills = 0;
  int inFlightLanded = 0;  // kills after which the file held the flush the child had not reported
  for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      FlushForever(file, fds[1]);
    }
    ::close(fds[1]);

    // Wait until the child is inside its loop, then let it run a random while.
    pollfd pfd{fds[0], POLLIN, 0};
    const int ready = ::poll(&pfd, 1, 10000);
    if (ready == 1) std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    char reports[4096];
    char lastReported = 0;
    for (ssize_t n; (n = ::read(fds[0], reports, sizeof reports)) > 0;)
      lastReported = reports[n - 1];
    ::close(fds[0]);
    ASSERT_EQ(ready, 1) << "the child made no flush within 10 s";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself, status " << status;

    Log::StartCapture();
    SettingsStore reopened(file);
    const std::string log = Log::Captured();
    Log::StopCapture();
    ASSERT_EQ(log.find("[error]"), std::string::npos) << "after kill " << kills << ": " << log;
    const nlohmann::json found = reopened.ToJson();
    ASSERT_TRUE(found == contentA || found == contentB)
        << "after kill " << kills << " the file holds neither content:\n"
        << test::ReadFile(file);
    const char foundWhich = found == contentA ? 'A' : 'B';
    if (foundWhich != lastReported) ++inFlightLanded;
  }

  EXPECT_GE(kills, kMinKills);
  for (const std::string& name : dir.Entries()) {
    EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
  }
  std::printf("[          ] %d kills, %d after the in-flight flush had landed, max delay %lld us\n",
              kills, inFlightLanded, static_cast<long long>(maxDelay));
  RecordProperty("kills", kills);
  RecordProperty("in_flight_landed", inFlightLanded);

  // Opening the store clears what the killed flushes left behind.
  { SettingsStore last(file); }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace mg
