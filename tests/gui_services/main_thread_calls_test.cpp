// Calls that wait on the main thread when the window goes: each is answered with an error instead
// of waiting for a loop that has stopped, work not yet started never runs, and later calls are
// refused at once until a window accepts calls again.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "gtk_test_support.h"
#include "host/gui_services/detail/main_thread.h"
#include "host/gui_services/gui_services.h"

namespace ozlyn::host::detail {
namespace {

constexpr const char* kClosed = "the window was closed";

// The error text a worker's call ends with, or "answered" when it got an answer.
std::future<std::string> callFromWorker(std::function<int()> call) {
  return std::async(std::launch::async, [call = std::move(call)] {
    try {
      (void)call();
      return std::string("answered");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
  });
}

bool isReady(const std::future<std::string>& answer) {
  return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class MainThreadCallsTest : public ::testing::Test {
 protected:
  void TearDown() override { MainThreadCalls::process().open(); }
};

TEST_F(MainThreadCallsTest, AStartedCallWaitingForItsAnswerGetsTheClosingError) {
  std::atomic<bool> started = false;
  std::future<std::string> answer = callFromWorker([&] {
    // Like a dialog the user never answers.
    return awaitOnMainThread<int>([&](Finish<int>) { started = true; });
  });
  ASSERT_TRUE(::ozlyn::host::testing::pumpUntil([&] { return started.load(); }));
  EXPECT_FALSE(isReady(answer));

  MainThreadCalls::process().close(kClosed);
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get(), kClosed);
}

TEST_F(MainThreadCallsTest, ACallQueuedWhenTheLoopStopsNeverRunsItsWork) {
  std::atomic<bool> ran = false;
  std::future<std::string> answer = callFromWorker([&] {
    return runOnMainThread<int>([&] {
      ran = true;
      return 1;
    });
  });
  // The loop is not running here, as after the window has gone; closing alone answers the call.
  MainThreadCalls::process().close(kClosed);
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get(), kClosed);
  ::ozlyn::host::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_FALSE(ran) << "the work ran after the window had gone";
}

TEST_F(MainThreadCallsTest, CallsAfterClosingAreRefusedUntilOpenedAgain) {
  MainThreadCalls::process().close(kClosed);
  std::future<std::string> refused =
      callFromWorker([] { return runOnMainThread<int>([] { return 1; }); });
  ASSERT_EQ(refused.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(refused.get(), kClosed);

  MainThreadCalls::process().open();
  std::future<std::string> answered =
      callFromWorker([] { return runOnMainThread<int>([] { return 1; }); });
  ASSERT_TRUE(::ozlyn::host::testing::pumpUntil([&] { return isReady(answered); }));
  EXPECT_EQ(answered.get(), "answered");
}

}  // namespace
}  // namespace ozlyn::host::detail
