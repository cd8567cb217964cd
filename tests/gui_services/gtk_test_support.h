// Shared by the GTK tests: one display per process (with HOME and XDG pointed at a temporary
// folder), and calling a service from a worker thread, as the bridge does, while the test's
// thread runs the main loop.
#pragma once

#include "tests/support/named_case.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/bridge/service.h"

namespace ozlyn::host::testing {

// Opens the display once; false when there is none (the test then skips).
[[nodiscard]] bool openDisplay();

// Runs `service.invoke` on a worker thread and the main loop here until it answers.
[[nodiscard]] CommandReply invokeFromWorker(Service& service, const std::string& command,
                                            const std::string& argsJson = "{}");

// Runs the main loop until `done` holds or `limit` passes; returns `done()`.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

// Case tables name each case by its `name` (tests/support/named_case.h).
using ::ozlyn::test_cases::caseName;
using ::ozlyn::test_cases::PrintTo;

}  // namespace ozlyn::host::testing

#define OZLYN_REQUIRE_DISPLAY()                     \
  do {                                              \
    if (!::ozlyn::host::testing::openDisplay()) {   \
      GTEST_SKIP() << "no display could be opened"; \
    }                                               \
  } while (false)
