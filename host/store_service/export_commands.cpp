// Preparing the update for eBay: exclusions, the formats offered, the prepared file (a preview
// of it; the whole text only on request, for the clipboard) and saving it where the user
// chooses. The readiness and the review itself are view queries (view_commands.cpp).
#include "export/export.h"
#include "host/store_service/detail/command_shapes.h"
#include "host/store_service/detail/store_commands.h"
#include "state/json_args.h"
#include "store/revision_actions.h"
#include "store/views/revision_summary.h"

namespace ozlyn::host::detail {
namespace {

// The revision's file name and text, shared with the store (never copied on the store thread).
struct RevisionFile {
  std::string fileName;
  Text content;
};

RevisionFile revisionFile(StoreServiceContext& context, const std::string& revisionId) {
  std::optional<RevisionFile> file = onStore(context, [&](StoreSession& session) {
    std::optional<RevisionFile> found;
    for (const Revision& revision : activeWorkspace(session.state).revisions) {
      if (revision.id == revisionId) {
        found = RevisionFile{revision.fileName, revision.fileContent};
        break;
      }
    }
    return found;
  });
  if (!file) {
    throw Error(ErrorCode::not_found, "That prepared update is gone. Prepare it again.");
  }
  return std::move(*file);
}

JsonValue formatsJson() {
  JsonValue::Array formats;
  for (const RevisionGenerator& generator : revisionGenerators()) {
    formats.emplace_back(JsonValue::Object{{"id", generator.id},
                                           {"label", generator.label},
                                           {"fileExtension", generator.fileExtension}});
  }
  return formats;
}

}  // namespace

void addExportCommands(StoreCommands& commands) {
  commands.emplace("revisionFormats",
                   [](StoreServiceContext&, const StoreCall&) { return formatsJson(); });
  commands.emplace("toggleExcluded",
                   withTextMember("listingId", [](StoreSession& session, const std::string& id) {
                     toggleExcluded(session, id);
                   }));
  commands.emplace("clearExclusions",
                   withoutArguments([](StoreSession& session) { clearExclusions(session); }));
  commands.emplace("generateRevisionFile", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string formatId =
        optionalString(call.args, "formatId").value_or(std::string(kSellerHubFormat));
    const RevisionPreparation prepared = onStore(
        context, [&](StoreSession& session) { return generateRevisionFile(session, formatId); });
    return revisionSummaryJson(*prepared.session);
  });
  commands.emplace("revisionText", [](StoreServiceContext& context, const StoreCall& call) {
    const RevisionFile file = revisionFile(context, requireString(call.args, "revisionId"));
    return JsonValue(JsonValue::Object{{"fileName", file.fileName},
                                       {"content", std::string(file.content.view())}});
  });
  commands.emplace("sanitizeRevisionFileName", [](StoreServiceContext&, const StoreCall& call) {
    return JsonValue(sanitizeRevisionFileName(requireString(call.args, "typedName"),
                                              requireString(call.args, "proposedName")));
  });
  // The user picks the place in the dialog; the typed name is only its suggestion.
  commands.emplace("saveRevisionFile", [](StoreServiceContext& context, const StoreCall& call) {
    const RevisionFile file = revisionFile(context, requireString(call.args, "revisionId"));
    const std::string fileName = sanitizeRevisionFileName(
        optionalString(call.args, "fileName").value_or(file.fileName), file.fileName);
    const std::optional<std::string> path =
        context.platform.saveTextToDisk(fileName, file.content.view());
    return JsonValue(
        JsonValue::Object{{"fileName", fileName}, {"path", path ? JsonValue(*path) : JsonValue()}});
  });
}

}  // namespace ozlyn::host::detail
