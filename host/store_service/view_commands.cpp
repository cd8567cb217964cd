// The view queries of the screens other than the inventory table (the listing drawer, Changes,
// Export review, the last result report's refused rows, Imports, History, the settings' data
// summary, the palette's listings) and the bulk dialog: its preview, Apply and presets. The view
// models are built in store/views/.
#include "host/store_service/detail/store_commands.h"
#include "state/enum_names.h"
#include "state/json_args.h"
#include "store/bulk_actions.h"
#include "store/inventory/palette_listings.h"
#include "store/views/bulk_json.h"
#include "store/views/change_groups_view.h"
#include "store/views/data_summary_view.h"
#include "store/views/export_review_view.h"
#include "store/views/history_view.h"
#include "store/views/imports_view.h"
#include "store/views/listing_detail_view.h"
#include "store/views/result_rows_view.h"

namespace ozlyn::host::detail {
namespace {

// Optional {from, to}: the part of a long list of cards the page draws.
ViewWindow windowOf(const JsonValue& args) {
  // Each bound is replaced only when its argument is given. A missing from or to keeps
  // ViewWindow's own default, so {from: 20} alone moves the start and leaves the end as it was.
  ViewWindow window;
  window.from = optionalIndex(args, "from").value_or(window.from);
  window.to = optionalIndex(args, "to").value_or(window.to);
  return window;
}

// A query without arguments of its own.
template <class View>
StoreCommand viewOf(View view) {
  // The view is captured by copy in the command. The call's arguments are never read, and the view
  // runs inside onStore with the session.
  return [view](StoreServiceContext& context, const StoreCall&) {
    return onStore(context, [&](StoreSession& session) { return view(session); });
  };
}

BulkKind bulkKindOf(const JsonValue& args) {
  // The kind arrives as a name; any name that enumFromName does not know is refused on the kind
  // argument.
  const std::optional<BulkKind> kind = enumFromName<BulkKind>(requireString(args, "kind"));
  if (!kind) refuseArgument("kind", "must be \"price\" or \"quantity\"");
  return *kind;
}

}  // namespace

void addViewCommands(StoreCommands& commands) {
  // Each command reads and checks its arguments first, then hands only the view function to
  // onStore.
  commands.emplace("listingDetail", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string listingId = requireString(call.args, "listingId");
    return onStore(context,
                   [&](StoreSession& session) { return listingDetailView(session, listingId); });
  });
  commands.emplace("changeGroups", [](StoreServiceContext& context, const StoreCall& call) {
    // These are windowed views: the same optional from and to set which part of the list is built.
    const ViewWindow window = windowOf(call.args);
    return onStore(context,
                   [&](StoreSession& session) { return changeGroupsView(session, window); });
  });
  commands.emplace("exportReview", [](StoreServiceContext& context, const StoreCall& call) {
    const ViewWindow window = windowOf(call.args);
    return onStore(context,
                   [&](StoreSession& session) { return exportReviewView(session, window); });
  });
  commands.emplace("exportReviewCards", [](StoreServiceContext& context, const StoreCall& call) {
    const ViewWindow window = windowOf(call.args);
    return onStore(context,
                   [&](StoreSession& session) { return exportReviewCards(session, window); });
  });
  commands.emplace("resultReportRows", [](StoreServiceContext& context, const StoreCall& call) {
    const ViewWindow window = windowOf(call.args);
    return onStore(context, [&](StoreSession& session) { return resultRowsView(session, window); });
  });
  // Views with no arguments of their own go through viewOf.
  commands.emplace("imports", viewOf([](StoreSession& session) { return importsView(session); }));
  commands.emplace("paletteListings", [](StoreServiceContext& context, const StoreCall& call) {
    // The palette's search text is required.
    const std::string query = requireString(call.args, "query");
    return onStore(context, [&](StoreSession& session) { return paletteListings(session, query); });
  });
  commands.emplace("history", viewOf([](StoreSession& session) { return historyView(session); }));
  commands.emplace("dataSummary",
                   viewOf([](StoreSession& session) { return dataSummaryView(session); }));

  commands.emplace("previewBulkEdit", [](StoreServiceContext& context, const StoreCall& call) {
    // The request is parsed before the store is touched, and the preview is turned into JSON
    // within the same onStore call that computes it.
    const BulkRequest request = bulkRequestFromJson(objectMember(call.args, "request"));
    return onStore(context, [&](StoreSession& session) {
      return bulkPreviewJson(previewBulkEdit(session, request));
    });
  });
  commands.emplace("applyBulkEdit", [](StoreServiceContext& context, const StoreCall& call) {
    const BulkRequest request = bulkRequestFromJson(objectMember(call.args, "request"));
    // confirmed defaults to false when absent and is handed to applyBulkEdit as it stands.
    const bool confirmed = optionalBool(call.args, "confirmed").value_or(false);
    return onStore(context, [&](StoreSession& session) {
      return bulkApplyOutcomeJson(applyBulkEdit(session, request, confirmed));
    });
  });
  commands.emplace("bulkPresets", [](StoreServiceContext& context, const StoreCall& call) {
    // Presets are asked for one kind at a time, price or quantity, as the refusal message names
    // them.
    const BulkKind kind = bulkKindOf(call.args);
    return onStore(context, [&](StoreSession& session) {
      return bulkPresetsJson(bulkPresets(session, kind));
    });
  });
  // Choosing a preset: the core decides which of its stored values apply to the controls.
  commands.emplace("controlsFromPreset", [](StoreServiceContext&, const StoreCall& call) {
    // Runs with no store session: the result depends only on the payload and the controls sent,
    // and the context is not used.
    const BulkControls controls = bulkControlsFromJson(objectMember(call.args, "controls"));
    return bulkControlsJson(controlsFromPreset(objectMember(call.args, "payload"), controls));
  });
  commands.emplace("addTemplate", [](StoreServiceContext& context, const StoreCall& call) {
    // The parsed draft is moved into addTemplate, and the reply wraps the returned id as {id}.
    PresetDraft draft = presetDraftFromJson(objectMember(call.args, "preset"));
    const std::string id = onStore(
        context, [&](StoreSession& session) { return addTemplate(session, std::move(draft)); });
    return JsonValue(JsonValue::Object{{"id", id}});
  });
  commands.emplace("deleteTemplate", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string templateId = requireString(call.args, "templateId");
    // deleted is whatever deleteTemplate returns, sent back as {deleted}.
    const bool deleted = onStore(
        context, [&](StoreSession& session) { return deleteTemplate(session, templateId); });
    return JsonValue(JsonValue::Object{{"deleted", deleted}});
  });
}

}  // namespace ozlyn::host::detail
