// The compiled-in permission table as data, and its lookup. Everything the page may call is
// listed here; the services themselves decide what their arguments may reach.
#include "host/bridge/permissions.h"

#include <algorithm>
#include <array>

namespace ozlyn::host {
namespace {

using namespace std::string_view_literals;

constexpr std::array kSql{"load"sv, "execute"sv, "select"sv, "close"sv};
constexpr std::array kDialog{"open"sv, "save"sv, "message"sv};
constexpr std::array kFs{"exists"sv,
                         "mkdir"sv,
                         "open"sv,
                         "read_dir"sv,
                         "read_file"sv,
                         "read_text_file"sv,
                         "read_text_file_lines"sv,
                         "read_text_file_lines_next"sv,
                         "remove"sv,
                         "stat"sv,
                         "write"sv,
                         "write_file"sv};
constexpr std::array kPath{"basename"sv, "dirname"sv,   "extname"sv, "is_absolute"sv,
                           "join"sv,     "normalize"sv, "resolve"sv, "resolve_directory"sv};
constexpr std::array kOpener{"open_url"sv, "reveal_item_in_dir"sv};
// The window's read-only queries; set_size is the only setter.
constexpr std::array kWindow{"scale_factor"sv,     "inner_position"sv,  "outer_position"sv,
                             "inner_size"sv,       "outer_size"sv,      "is_fullscreen"sv,
                             "is_minimized"sv,     "is_maximized"sv,    "is_focused"sv,
                             "is_decorated"sv,     "is_resizable"sv,    "is_maximizable"sv,
                             "is_minimizable"sv,   "is_closable"sv,     "is_visible"sv,
                             "is_enabled"sv,       "title"sv,           "theme"sv,
                             "current_monitor"sv,  "primary_monitor"sv, "available_monitors"sv,
                             "is_always_on_top"sv, "set_size"sv};
constexpr std::array kUpdater{"check"sv, "download"sv, "install"sv, "download_and_install"sv};
// The host's own read-only and housekeeping commands.
constexpr std::array kApp{"name"sv, "version"sv, "identifier"sv};
constexpr std::array kEvent{"emit"sv};
constexpr std::array kWebview{"webview_size"sv, "webview_position"sv};
constexpr std::array kResources{"close"sv};
constexpr std::array kImage{"size"sv};
// The application store's actions and view queries; the service checks their arguments.
constexpr std::array kStore{
    "addPhoto"sv,
    "addTemplate"sv,
    "applyBulkEdit"sv,
    "bulkPresets"sv,
    "changeGroups"sv,
    "clearChanges"sv,
    "clearExclusions"sv,
    "clearHistory"sv,
    "clearRealWorkspace"sv,
    "clearUnreadableInventory"sv,
    "closeImportDraft"sv,
    "columnTexts"sv,
    "commitImport"sv,
    "controlsFromPreset"sv,
    "dataSummary"sv,
    "deleteTemplate"sv,
    "enterDemo"sv,
    "exitDemo"sv,
    "exportBackup"sv,
    "exportReview"sv,
    "exportReviewCards"sv,
    "exportSupportBundle"sv,
    "generateRevisionFile"sv,
    "history"sv,
    "importFile"sv,
    "importResultFile"sv,
    "importWithProgress"sv,
    "imports"sv,
    "inventoryIds"sv,
    "inventoryRows"sv,
    "listBackups"sv,
    "listingDetail"sv,
    "paletteListings"sv,
    "previewBulkEdit"sv,
    "queryInventory"sv,
    "resetDemo"sv,
    "restoreFromBackup"sv,
    "resultReportRows"sv,
    "revertField"sv,
    "revisionFormats"sv,
    "revisionText"sv,
    "sanitizeRevisionFileName"sv,
    "saveRevisionFile"sv,
    "setManualField"sv,
    "setSettings"sv,
    "storeStatus"sv,
    "toggleExcluded"sv,
    "undoBulkOp"sv,
    "undoChange"sv,
    "undoLast"sv,
    "undoListing"sv,
    "writeBackupNow"sv,
};
// No menu and no tray icon exist, so nothing of theirs is callable.
constexpr std::array<std::string_view, 0> kNone{};

constexpr std::array kStandard{
    ServicePermission{"sql", kSql},         ServicePermission{"dialog", kDialog},
    ServicePermission{"fs", kFs},           ServicePermission{"path", kPath},
    ServicePermission{"opener", kOpener},   ServicePermission{"window", kWindow},
    ServicePermission{"updater", kUpdater}, ServicePermission{"app", kApp},
    ServicePermission{"event", kEvent},     ServicePermission{"webview", kWebview},
    ServicePermission{"menu", kNone},       ServicePermission{"tray", kNone},
    ServicePermission{"image", kImage},     ServicePermission{"resources", kResources},
    ServicePermission{"store", kStore},
};

}  // namespace

const PermissionTable& PermissionTable::standard() noexcept {
  static const PermissionTable table{kStandard};
  return table;
}

PermissionVerdict PermissionTable::check(std::string_view windowLabel, std::string_view service,
                                         std::string_view command) const noexcept {
  if (windowLabel != kMainWindowLabel) return PermissionVerdict::windowNotPermitted;
  const auto entry = std::ranges::find(entries_, service, &ServicePermission::service);
  if (entry == entries_.end()) return PermissionVerdict::unknownService;
  if (std::ranges::find(entry->commands, command) == entry->commands.end()) {
    return PermissionVerdict::commandNotPermitted;
  }
  return PermissionVerdict::allowed;
}

bool PermissionTable::takesRawBody(std::string_view service, std::string_view command) noexcept {
  if (service == "store") {
    return command == "importWithProgress" || command == "importFile" ||
           command == "importResultFile";
  }
  return service == "fs" && (command == "write_file" || command == "write");
}

}  // namespace ozlyn::host
