// The store service's commands, grouped by screen: each group adds its commands to the table.
// A command reads its arguments, runs store actions or queries on the store thread, and returns
// the JSON the page gets. A thrown ozlyn::Error's code and message are what the page receives.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/bridge/service.h"
#include "host/store_service/detail/import_drafts.h"
#include "platform/platform_adapter.h"
#include "state/json_value.h"
#include "store/app_store.h"

namespace ozlyn::host::detail {

struct StoreServiceContext {
  AppStore& store;
  PlatformAdapter& platform;
  ImportDrafts drafts;
};

// One call: its arguments as the dispatcher read them and, for the raw-body commands, the
// request's bytes and headers.
struct StoreCall {
  const JsonValue& args;
  const CommandRequest& request;
};

using StoreCommand = std::function<JsonValue(StoreServiceContext&, const StoreCall&)>;
using StoreCommands = std::map<std::string, StoreCommand, std::less<>>;

// Runs `action(StoreSession&)` on the store thread and waits for its result.
template <class Action>
auto onStore(StoreServiceContext& context, Action action) {
  return context.store.run(std::move(action)).get();
}

void addStatusCommands(StoreCommands& commands);
void addInventoryCommands(StoreCommands& commands);
void addEditingCommands(StoreCommands& commands);
void addImportCommands(StoreCommands& commands);
void addExportCommands(StoreCommands& commands);
void addWorkspaceCommands(StoreCommands& commands);
void addFileExportCommands(StoreCommands& commands);
void addViewCommands(StoreCommands& commands);

}  // namespace ozlyn::host::detail
