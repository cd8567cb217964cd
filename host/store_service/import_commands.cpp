// Bringing files in: a listing export committed at once when its columns are recognised
// ("importWithProgress"), read into a draft for the confirmation dialog ("importFile"), a draft
// committed with the user's mapping ("commitImport") or closed, and eBay's result report
// ("importResultFile"). A draft's table stays here; the page sees its columns and a few rows.
#include <cstdint>

#include "host/store_service/detail/chosen_file.h"
#include "host/store_service/detail/command_shapes.h"
#include "host/store_service/detail/store_commands.h"
#include "results/results.h"
#include "state/json_args.h"
#include "state/json_codec.h"
#include "store/result_actions.h"
#include "store/store_actions.h"

namespace ozlyn::host::detail {
namespace {

// The confirmation dialog shows this many rows of the table.
constexpr std::size_t kDraftSampleRows = 3;

// Copies each text into a JSON array in the same order; an empty vector gives an empty array
// rather than null.
JsonValue textList(const std::vector<std::string>& texts) {
  JsonValue::Array items(texts.begin(), texts.end());
  return items;
}

// The mapping the dialog starts from: the mapping as a record, its confidence and autoMapped flag,
// and under detail the matched and unmatched texts as arrays plus the itemSpecsDetected value, all
// passed through unchanged.
JsonValue proposalJson(const MappingProposal& proposal) {
  return JsonValue::Object{
      {"mapping", recordToJson(proposal.mapping)},
      {"confidence", proposal.confidence},
      {"autoMapped", proposal.autoMapped},
      {"detail", JsonValue::Object{{"matched", textList(proposal.detail.matched)},
                                   {"unmatched", textList(proposal.detail.unmatched)},
                                   {"itemSpecsDetected", proposal.detail.itemSpecsDetected}}}};
}

// The first rows of the table as arrays of cell texts, one entry per column, so every sample row
// is as wide as the columns list.
JsonValue sampleRows(const ParsedTable& table) {
  JsonValue::Array rows;
  // The min keeps a short table in bounds: a table of 2 rows yields 2 sample rows, and an empty
  // table yields an empty array.
  for (std::size_t row = 0; row < std::min(table.rowCount(), kDraftSampleRows); ++row) {
    JsonValue::Array cells;
    for (std::size_t column = 0; column < table.columnCount(); ++column) {
      cells.emplace_back(std::string(table.cell(row, column)));
    }
    rows.emplace_back(std::move(cells));
  }
  return rows;
}

// The draft as the dialog needs it, under `kind`.
JsonValue draftJson(std::string_view kind, const std::string& draftId,
                    const ImportReading& reading) {
  // Only the columns, the row count and the sample rows go out; the full table stays with the
  // draft, which is found again by draftId.
  return JsonValue::Object{{"kind", kind},
                           {"draftId", draftId},
                           {"fileName", reading.table.file.name},
                           {"columns", textList(reading.table.columns())},
                           {"rowCount", static_cast<std::int64_t>(reading.table.rowCount())},
                           {"sampleRows", sampleRows(reading.table)},
                           {"proposal", proposalJson(reading.proposal)}};
}

// Turns importWithProgress's outcome into the page's reply. Of the three kinds, only needsMapping
// opens a draft, so a table is kept only when a mapping is still to be chosen.
JsonValue outcomeJson(StoreServiceContext& context, ImportWithProgressOutcome outcome) {
  using Kind = ImportWithProgressOutcome::Kind;
  switch (outcome.kind) {
    case Kind::complete:
      return JsonValue::Object{{"kind", "complete"},
                               {"fileName", outcome.fileName},
                               {"listings", outcome.listings},
                               {"columns", outcome.columns},
                               {"warnings", textList(outcome.warnings)},
                               {"skipped", outcome.skipped}};
    case Kind::needsMapping: {
      ImportReading& reading = *outcome.reading;
      // The draft is opened before the reply is built, so the draftId that is sent is already one
      // that commitImport can find.
      const std::string draftId = context.drafts.open(reading);
      return draftJson("needsMapping", draftId, reading);
    }
    // The error kind leaves the switch and is answered below, as is any value outside the three
    // cases; the message comes from the outcome's error's what().
    case Kind::error:
      break;
  }
  return JsonValue::Object{{"kind", "error"},
                           {"fileName", outcome.fileName},
                           {"error", std::string(outcome.error->what())}};
}

JsonValue importResultJson(const ImportResult& result) {
  return JsonValue::Object{{"importId", result.importId},
                           {"imported", result.imported},
                           {"skipped", result.skipped},
                           {"columns", result.columns},
                           {"warnings", textList(result.warnings)}};
}

// Summarises a result report: the counts come from countResults over the parsed report,
// unreferenced is the number of unknownRefs in the parse, and the rest is the reconciliation
// outcome passed through.
JsonValue resultReportJson(std::string_view fileName, const ResultImport& imported) {
  const ResultCounts counts = countResults(imported.parse);
  const ReconciliationOutcome& outcome = imported.outcome;
  return JsonValue::Object{
      {"kind", "complete"},
      {"fileName", fileName},
      {"total", counts.total},
      {"success", counts.success},
      {"warning", counts.warning},
      {"attention", counts.attention},
      {"rejected", counts.rejected},
      {"unreferenced", static_cast<std::int64_t>(imported.parse.unknownRefs.size())},
      {"settledChanges", outcome.resolvedChanges},
      {"nothingSent", outcome.nothingSent},
      {"ambiguousLabels", textList(outcome.ambiguousLabels)}};
}

}  // namespace

void addImportCommands(StoreCommands& commands) {
  commands.emplace("importWithProgress", [](StoreServiceContext& context, const StoreCall& call) {
    const std::optional<ImportFile> file = chosenFile(context, call);
    // When no file is chosen, the reply is cancelled and nothing is read.
    if (!file) return cancelled();
    return outcomeJson(context, importWithProgress(context.store, *file));
  });
  // Always a draft, even for a file whose columns were all recognised.
  commands.emplace("importFile", [](StoreServiceContext& context, const StoreCall& call) {
    const std::optional<ImportFile> file = chosenFile(context, call);
    if (!file) return cancelled();
    // The file is read without touching the store; the draft holds the reading for commitImport or
    // closeImportDraft.
    ImportReading reading = importListings(*file);
    const std::string draftId = context.drafts.open(reading);
    return draftJson("draft", draftId, reading);
  });
  commands.emplace("commitImport", [](StoreServiceContext& context, const StoreCall& call) {
    const std::string draftId = requireString(call.args, "draftId");
    const std::optional<ColumnMapping> mapping =
        recordFromJson<ColumnMapping>(objectMember(call.args, "mapping"));
    if (!mapping) refuseArgument("mapping", "must be a column mapping");
    // find gives the draft by value, so the commit below reads its own copy of the table.
    const std::optional<ImportReading> draft = context.drafts.find(draftId);
    if (!draft) {
      throw Error(ErrorCode::not_found, "This import was closed. Choose the file again.");
    }
    // The draft is closed only after the commit returns. If the commit throws, the close is
    // skipped and the same draftId can be committed again.
    const ImportResult result = onStore(context, [&](StoreSession& session) {
      return commitImport(session, draft->table, *mapping, draft->table.file.name);
    });
    context.drafts.close(draftId);
    return importResultJson(result);
  });
  // Discards a draft the dialog gave up on; the reply is done.
  commands.emplace("closeImportDraft", [](StoreServiceContext& context, const StoreCall& call) {
    context.drafts.close(requireString(call.args, "draftId"));
    return done();
  });
  // A result report is never a draft: it is read and reconciled in one call, and the reply counts
  // what it held.
  commands.emplace("importResultFile", [](StoreServiceContext& context, const StoreCall& call) {
    const std::optional<ImportFile> file = chosenFile(context, call);
    if (!file) return cancelled();
    return resultReportJson(file->name, importResultFile(context.store, *file));
  });
}

}  // namespace ozlyn::host::detail
