// Service registration order and the context thread.
#include "host/startup/startup.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "host/app_service/app_service.h"

namespace ozlyn::host {

// Sets up what start-up needs before any window exists. registerServices fills the registry in a
// fixed order: each native service comes from its maker, or from makeUnavailableService under the
// same name when the maker is empty, and the host's app, event and image services follow.
// buildAppContextOrExit builds the application context on a thread with a kContextThreadStack
// stack through runOnThreadWithStack. It brings the result or the exception message back through
// captured locals and ends the process when either step fails.
void registerServices(ServiceRegistry& registry, const ServiceMakers& makers, PageEvents& events) {
  const auto add = [&registry](const char* name, const ServiceMaker& maker) {
    registry.add(maker ? maker() : makeUnavailableService(name));
  };
  add("opener", makers.opener);
  add("dialog", makers.dialog);
  add("fs", makers.fs);
  add("updater", makers.updater);
  add("sql", makers.sql);
  add("path", makers.path);
  add("window", makers.window);
  add("webview", makers.webview);
  add("resources", makers.resources);
  registry.add(makeAppService());
  registry.add(makeEventService(events));
  registry.add(makeImageService());
}

bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& body) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  // A stack size the system refuses, such as one below its minimum, leaves sized false, so no
  // thread is created and false comes back before body runs.
  const bool sized = pthread_attr_setstacksize(&attributes, stackBytes) == 0;
  pthread_t thread;
  // A captureless lambda converts to the plain function pointer pthread_create needs; body's
  // address rides in the void* argument and stays valid because this frame lasts until the join.
  const auto entry = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  const bool created = sized && pthread_create(&thread, &attributes, entry,
                                               const_cast<std::function<void()>*>(&body)) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return false;
  // Joining makes the call synchronous: body has finished, and its writes are visible, before true
  // is returned.
  pthread_join(thread, nullptr);
  return true;
}

std::unique_ptr<AppContext> buildAppContextOrExit(const BridgeKey& key,
                                                  std::span<const CompressedAsset> assets,
                                                  std::span<const std::string_view> otherScripts) {
  std::unique_ptr<AppContext> context;
  std::string failure;
  // context and failure are written on the other thread and read here only after the join.
  const bool ran = runOnThreadWithStack(kContextThreadStack, [&] {
    try {
      context = std::make_unique<AppContext>(buildAppContext(key, assets, otherScripts));
    } catch (const std::exception& error) {
      failure = error.what();
    }
  });
  if (!ran) {
    std::fputs("unable to create thread with 8MiB stack\n", stderr);
    std::abort();
  }
  if (!context) {
    std::fprintf(stderr, "ozlyn: failed to create the generated application context: %s\n",
                 failure.c_str());
    std::exit(101);
  }
  return context;
}

}  // namespace ozlyn::host
