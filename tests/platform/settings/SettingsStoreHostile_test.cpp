// The store against what an unlucky player's disk does: special files, links, permissions and a
// full disk. Permission cases run in a child process as the user "nobody" when the tests run as
// root, since root reads and writes whatever the permissions say.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/TempFolder.h"

namespace mg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr uid_t kNobody = 65534;
constexpr int kChildSeconds = 20;

// Runs `body` in a child process, bounded in time; returns its exit code (128 + signal when it
// was killed). 0 means every check in the child held; other codes name the check that failed.
int InChild(bool unprivileged, const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(kChildSeconds);  // a store that blocks ends the child instead of the test run
    if (unprivileged && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(100);
    }
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder the unprivileged child owns, so that only the permission bits decide.
void HandToNobody(const fs::path& path, mode_t mode) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

std::string GoodFile() { return R"({"format":1,"ints":{"kept":7},"strings":{}})"; }

class HostileDiskTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override {
    // Give the folder back so that it can be removed.
    std::error_code ec;
    fs::permissions(data_, fs::perms::owner_all, ec);
    fs::permissions(data_ / "settings.json", fs::perms::owner_all, ec);
    Log::StopCapture();
  }
  bool HasBrokenFile() const {
    for (const auto& e : fs::directory_iterator(data_))
      if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
  }

  TempFolder dir_;
  fs::path data_ = dir_ / "data";
  fs::path file_ = data_ / "settings.json";
};

TEST_F(HostileDiskTest, FifoInPlaceOfTheFileIsMovedAsideWithoutWaitingForAWriter) {
  fs::create_directories(data_);
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  const int code = InChild(false, [&] {
    SettingsStore store(file_);
    if (store.ToJson() != json::object()) return 1;
    store.SetInt("fresh", 1);
    return store.Flush() ? 0 : 2;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(HasBrokenFile());
  EXPECT_TRUE(fs::is_regular_file(file_));
  EXPECT_EQ(SettingsStore(file_).GetInt("fresh"), 1);
}

TEST_F(HostileDiskTest, SymlinkedFileIsWrittenThroughToItsTarget) {
  struct Case {
    const char* name;
    bool absolute;
    bool targetExists;
  };
  for (const Case& c : {Case{"relative", false, true}, Case{"absolute", true, true},
                        Case{"dangling", false, false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data_);
    fs::create_directories(data_ / "real");
    const fs::path target = data_ / "real" / "target.json";
    if (c.targetExists) WriteFile(target, GoodFile());
    fs::create_symlink(c.absolute ? target : fs::path("real/target.json"), file_);
    {
      SettingsStore store(file_);
      EXPECT_EQ(store.GetInt("kept"), c.targetExists ? 7 : 0);
      store.SetInt("won", 3);
      ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::is_symlink(file_)) << "the link must stay a link";
    EXPECT_EQ(SettingsStore(target).GetInt("won"), 3);
    EXPECT_EQ(SettingsStore(file_).GetInt("won"), 3);
    // No temporary file is left beside the link or the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(data_), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(data_ / "real"), fs::directory_iterator()), 1);
  }
}

TEST_F(HostileDiskTest, UnreadableFileIsLeftInPlaceAndNeverWrittenOver) {
  fs::create_directories(data_);
  WriteFile(file_, GoodFile());
  HandToNobody(file_, 0);
  HandToNobody(data_, 0700);
  const int code = InChild(true, [&] {
    SettingsStore store(file_);
    if (store.saveProblem() != "the settings file cannot be read (Permission denied)") return 1;
    store.SetInt("won", 2);
    if (store.Flush()) return 2;
    if (store.Flush()) return 3;
    return 0;
  });
  ASSERT_EQ(code, 0);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(file_), GoodFile());
  EXPECT_FALSE(HasBrokenFile());
}

TEST_F(HostileDiskTest, PartlyReadableFileThatCannotBeCopiedAsideIsNeverWrittenOver) {
  const std::string content = R"({"format":1,"ints":{"kept":7,"lost":1.5},"strings":{}})";
  fs::create_directories(data_);
  WriteFile(file_, content);
  HandToNobody(file_, 0600);
  HandToNobody(data_, 0500);
  const int code = InChild(true, [&] {
    SettingsStore store(file_);
    if (store.GetInt("kept") != 7) return 1;
    if (store.saveProblem().find("cannot be copied aside") == std::string::npos) return 2;
    store.SetInt("kept", 8);
    if (store.Flush()) return 3;
    return 0;
  });
  ASSERT_EQ(code, 0);
  fs::permissions(data_, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(file_), content);
  EXPECT_FALSE(HasBrokenFile());
}

TEST_F(HostileDiskTest, FolderThatCanBeWrittenButNotListedSavesWithoutAnError) {
  fs::create_directories(data_);
  HandToNobody(data_, 0300);
  const int code = InChild(true, [&] {
    SettingsStore store(file_);
    Log::StartCapture();
    for (int v = 1; v <= 2; ++v) {
      store.SetInt("won", v);
      if (!store.Flush()) return v;
    }
    if (!store.saveProblem().empty()) return 3;
    return Log::Captured().find("could not write") == std::string::npos ? 0 : 4;
  });
  ASSERT_EQ(code, 0);
  fs::permissions(data_, fs::perms::owner_all);
  EXPECT_EQ(SettingsStore(file_).GetInt("won"), 2);
}

TEST_F(HostileDiskTest, FailedFlushIsReportedOnceKeepsTheOldFileAndIsRetried) {
  fs::create_directories(data_);
  WriteFile(file_, GoodFile());
  const int code = InChild(false, [&] {
    SettingsStore store(file_);
    int told = 0;
    std::string toldReason;
    store.SetProblemListener([&](const std::string& reason) {
      ++told;
      toldReason = reason;
    });
    // A full disk: no file may grow. The signal would end the process; ignored, write fails.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    rlimit full = limit;
    full.rlim_cur = 0;
    if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return 10;
    store.SetInt("won", 2);
    if (store.Flush()) return 1;
    if (store.saveProblem() != "File too large" || told != 1 || toldReason != "File too large")
      return 2;
    if (store.Flush() || told != 1) return 3;  // the same reason is told once
    if (!store.dirty()) return 4;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
    if (!store.Flush() || !store.saveProblem().empty() || store.dirty()) return 5;
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(SettingsStore(file_).GetInt("won"), 2);
  EXPECT_EQ(SettingsStore(file_).GetInt("kept"), 7);
}

TEST_F(HostileDiskTest, AutoFlushWritesAChangeWithoutAnExplicitFlush) {
  SettingsStore store(file_);
  store.StartAutoFlush(std::chrono::milliseconds(50));
  store.SetInt("odd_number_lv_max", 2);
  // The file is in place a moment before the store marks itself clean: wait for both.
  bool onDisk = false;
  for (int i = 0; i < 2000 && !(onDisk && !store.dirty()); ++i) {  // a loaded machine is slow
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Read as plain JSON: opening a second store would clear the first one's temporary files.
    const json doc = json::parse(ReadFile(file_), nullptr, false);
    onDisk = doc.is_object() && doc.contains("ints") && doc["ints"].value("odd_number_lv_max", 0) == 2;
  }
  EXPECT_TRUE(onDisk);
  EXPECT_FALSE(store.dirty());
}

}  // namespace
}  // namespace mg
