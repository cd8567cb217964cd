// GTK test support; see gtk_test_support.h.
#include "gtk_test_support.h"
#include "state/json_codec.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

namespace ozlyn::host::testing {

bool openDisplay() {
  // The function-local static runs this setup once per process, so later calls return the first
  // result even when it was false.
  static const bool opened = [] {
    // GTK, WebKit and Mesa write below HOME and the XDG folders; keep them out of a real profile.
    char pattern[] = "/tmp/ozlyn-gui-test-XXXXXX";
    // mkdtemp replaces the X's of pattern in place, which is why pattern is a writable array
    // rather than a literal.
    const std::filesystem::path home = mkdtemp(pattern);
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const std::filesystem::path folder = home / variable;
      std::filesystem::create_directories(folder);
      setenv(variable, folder.c_str(), 1);
    }
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // gtk_init_check returns false instead of aborting when no display is available, which lets
    // OZLYN_REQUIRE_DISPLAY skip the test.
    return gtk_init_check(nullptr, nullptr) != 0;
  }();
  return opened;
}

// done is checked before each pass, so a condition that already holds returns at once. When the
// context has nothing to dispatch, the loop sleeps 1 ms instead of spinning.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

CommandReply invokeFromWorker(Service& service, const std::string& command,
                              const std::string& argsJson) {
  // The request and promise are shared_ptrs, so the detached thread keeps them alive even after a
  // timeout has made this function return.
  auto request = std::make_shared<CommandRequest>();
  request->service = std::string(service.name());
  request->command = command;
  request->windowLabel = "main";
  request->args = parseJson(argsJson);
  auto promise = std::make_shared<std::promise<CommandReply>>();
  std::future<CommandReply> answer = promise->get_future();
  std::thread([&service, request, promise] {
    promise->set_value(service.invoke(*request));
  }).detach();
  const bool answered = pumpUntil(
      [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  // After a timeout the worker keeps running detached, and an internal error reply is returned
  // instead of its answer.
  if (!answered) {
    return CommandReply::error(ErrorCode::internal, "test: the service did not answer in time");
  }
  return answer.get();
}

}  // namespace ozlyn::host::testing
