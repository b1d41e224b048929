/*
 * Checks how a task source hands its ending to the tasks taken from it, and on which thread and in
 * what order the continuations then run. A source ends its task once, with a result, an error or a
 * cancellation, and later attempts are turned down. Plain continuations run on the thread that
 * ends the task, or on the attaching thread if it has already ended. Those meant for the main
 * thread wait in a queue until it is drained.
 */
#include "platform/remote_config/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace mg {
namespace {

using namespace std::chrono_literals;

enum class Ending { kResult, kError, kCanceled };

struct EndingCase {
  const char* name;
  Ending ending;
  // Exactly one of the three is true in each case, so the endings exclude each other.
  bool completed, faulted, canceled;
  std::string error;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class TaskEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TaskEndingTest, StatePredicatesMatchTheEnding) {
  const EndingCase& c = GetParam();
  TaskSource<int> source;
  Task<int> task = source.GetTask();
  EXPECT_FALSE(task.IsDone());
  // Asking for the result too early throws and does not block.
  EXPECT_THROW(task.Result(), std::logic_error);

  switch (c.ending) {
    case Ending::kResult:
      EXPECT_TRUE(source.SetResult(7));
      break;
    case Ending::kError:
      EXPECT_TRUE(source.SetError("broken"));
      break;
    case Ending::kCanceled:
      EXPECT_TRUE(source.SetCanceled());
      break;
  }
  // The first ending is final.
  EXPECT_FALSE(source.SetResult(8));
  // Both the refused call and the unchanged state matter: the checks below still expect 7 or
  // "broken", not 8 or "later".
  EXPECT_FALSE(source.SetError("later"));
  EXPECT_FALSE(source.SetCanceled());

  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(task.IsCompleted(), c.completed);
  EXPECT_EQ(task.IsFaulted(), c.faulted);
  EXPECT_EQ(task.IsCanceled(), c.canceled);
  EXPECT_EQ(task.Error(), c.error);
  if (c.completed) {
    EXPECT_EQ(task.Result(), 7);
  } else {
    EXPECT_THROW(task.Result(), std::logic_error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TaskEndingTest,
    ::testing::Values(EndingCase{"result", Ending::kResult, true, false, false, ""},
                      EndingCase{"error", Ending::kError, false, true, false, "broken"},
                      EndingCase{"canceled", Ending::kCanceled, false, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskTest, ContinuationAttachedBeforeTheEndRunsOnTheEndingThread) {
  TaskSource<void> source;
  std::thread::id ran_on;
  bool saw_completed = false;
  // The task handle is a temporary that is gone after this statement, yet the continuation must
  // stay attached until the source ends.
  source.GetTask().ContinueWith([&](const Task<void>& task) {
    ran_on = std::this_thread::get_id();
    saw_completed = task.IsCompleted();
  });
  std::thread ender([&] { source.SetResult(); });
  // The id is taken before the join, because a joined thread reports the id of no thread. The join
  // also makes it safe to read the plain variables the continuation wrote.
  const std::thread::id ender_id = ender.get_id();
  ender.join();
  EXPECT_EQ(ran_on, ender_id);
  EXPECT_TRUE(saw_completed);
}

TEST(TaskTest, ContinuationAttachedAfterTheEndRunsAtOnceOnTheCaller) {
  TaskSource<int> source;
  std::thread([&] { source.SetResult(3); }).join();
  std::thread::id ran_on;
  int seen = 0;
  source.GetTask().ContinueWith([&](const Task<int>& task) {
    ran_on = std::this_thread::get_id();
    seen = task.Result();
  });
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_EQ(seen, 3);
}

// The second continuation throws, and the third must still run, giving 1, 3. The task itself ends
// with the error "x", so continuations run for a faulted task as well.
TEST(TaskTest, ContinuationsRunInOrderAndAThrowingOneIsLoggedNotFatal) {
  Log::StartCapture();
  TaskSource<void> source;
  std::vector<int> order;
  Task<void> task = source.GetTask();
  task.ContinueWith([&](const Task<void>&) { order.push_back(1); });
  task.ContinueWith([&](const Task<void>&) -> void { throw std::runtime_error("boom"); });
  task.ContinueWith([&](const Task<void>&) { order.push_back(3); });
  source.SetError("x");
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_NE(Log::Captured().find("boom"), std::string::npos);
  Log::StopCapture();
}

TEST(TaskTest, WaitReturnsOnlyAfterTheContinuationsHaveRun) {
  TaskSource<void> source;
  std::atomic<bool> continuation_done{false};
  std::atomic<bool> in_continuation{false};
  Task<void> task = source.GetTask();
  task.ContinueWith([&](const Task<void>& self) {
    // Lets the main thread begin its own wait while this continuation is still running.
    in_continuation = true;
    // Waiting on the task from its own continuation must not deadlock.
    self.Wait();
    // Widens the gap between the task's ending and the end of its continuation. A wait that
    // returned at the ending alone would very likely find the flag below still false.
    std::this_thread::sleep_for(20ms);
    continuation_done = true;
  });
  std::thread ender([&] { source.SetResult(); });
  while (!in_continuation) std::this_thread::yield();
  task.Wait();
  EXPECT_TRUE(continuation_done);
  ender.join();
}

TEST(TaskTest, WaitForGivesUpOnATaskThatDoesNotEnd) {
  TaskSource<void> source;
  EXPECT_FALSE(source.GetTask().WaitFor(10ms));
  source.SetCanceled();
  // With a zero limit the call is a plain check, and a canceled task counts as ended.
  EXPECT_TRUE(source.GetTask().WaitFor(0ms));
}

TEST(TaskTest, MainThreadContinuationRunsWhenTheQueueIsDrained) {
  // Empties the shared queue first, so that work left from earlier does not run in the drains
  // below.
  MainThread().Drain();
  TaskSource<int> source;
  std::thread::id ran_on;
  int seen = 0;
  source.GetTask().ContinueWithOnMainThread([&](const Task<int>& task) {
    ran_on = std::this_thread::get_id();
    seen = task.Result();
  });
  std::thread([&] { source.SetResult(5); }).join();
  // The task has ended and its thread is joined, so 0 here shows that the continuation was queued
  // and not run by that thread.
  EXPECT_EQ(seen, 0) << "ran before the main thread drained its queue";
  MainThread().Drain();
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_EQ(seen, 5);

  // Attached to a task that has already ended, it still waits for the drain.
  bool late_ran = false;
  source.GetTask().ContinueWithOnMainThread([&](const Task<int>&) { late_ran = true; });
  EXPECT_FALSE(late_ran);
  MainThread().Drain();
  EXPECT_TRUE(late_ran);
}

}  // namespace
}  // namespace mg
