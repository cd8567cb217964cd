// import FILE [--map FIELD=COLUMN]...: the header Import button's flow, and the mapping a file
// needs when its item ID and title columns are not recognised.
#include <string>
#include <utility>
#include <vector>

#include "cli/detail/column_mapping_fields.h"
#include "cli/detail/commands.h"
#include "cli/detail/files.h"
#include "cli/detail/output.h"
#include "store/store_actions.h"

namespace ozlyn::cli {
namespace {

// The progress events importWithProgress posted are all shown, and the line removed, before the
// result is printed: a no-op action runs after every event queued before it.
void endProgress(CommandContext& context) {
  context.inventory.run([](StoreSession&) {});
  context.progress.clear();
}

int printComplete(CommandContext& context, const ImportWithProgressOutcome& outcome) {
  endProgress(context);
  if (context.json()) {
    JsonValue::Array warnings(outcome.warnings.begin(), outcome.warnings.end());
    printJson(JsonValue::Object{{"kind", JsonValue("complete")},
                                {"fileName", JsonValue(outcome.fileName)},
                                {"listings", JsonValue(outcome.listings)},
                                {"columns", JsonValue(outcome.columns)},
                                {"warnings", JsonValue(std::move(warnings))},
                                {"skipped", JsonValue(outcome.skipped)}});
    return kExitSuccess;
  }
  printLine("Imported " + countText(static_cast<std::size_t>(outcome.listings), "new listing") +
            " from " + terminalText(outcome.fileName) + " (" +
            countText(static_cast<std::size_t>(outcome.columns), "column") + ", " +
            std::to_string(outcome.skipped) + " skipped).");
  for (const std::string& warning : outcome.warnings) {
    printLine("  warning: " + terminalText(warning));
  }
  return kExitSuccess;
}

// A column name or value from the file, quoted and safe to show.
std::string inQuotes(std::string_view text) {
  return "\"" + terminalText(text) + "\"";
}

int printNeedsMapping(CommandContext& context, const std::string& fileName,
                      const ImportReading& reading) {
  endProgress(context);
  const ColumnMapping& mapping = reading.proposal.mapping;
  const std::vector<std::string>& columns = reading.table.columns();
  if (context.json()) {
    JsonValue::Array names(columns.begin(), columns.end());
    printJson(JsonValue::Object{{"kind", JsonValue("needsMapping")},
                                {"fileName", JsonValue(fileName)},
                                {"columns", JsonValue(static_cast<std::int64_t>(columns.size()))},
                                {"columnNames", JsonValue(std::move(names))},
                                {"mapping", mappingToJson(mapping)},
                                {"confidence", JsonValue(reading.proposal.confidence)}});
    return kExitNeedsMapping;
  }
  printLine(terminalText(fileName) +
            " needs a column mapping: its item ID and title columns are not both known.");
  printLine("Proposed mapping:");
  std::vector<std::vector<std::string>> rows;
  const JsonValue proposal = mappingToJson(mapping);
  for (const auto& [field, column] : proposal.asObject()) {
    std::string shown;
    if (column.isString()) shown = inQuotes(column.asString());
    for (const JsonValue& listed : column.isArray() ? column.asArray() : JsonValue::Array{}) {
      shown += (shown.empty() ? "" : ", ") + inQuotes(listed.asString());
    }
    if (shown.empty() && field != "itemId" && field != "title") continue;
    rows.push_back({"  " + field, shown.empty() ? "(not mapped)" : shown});
  }
  printLine(tableText(rows));
  std::string names;
  for (const std::string& column : columns) names += (names.empty() ? "" : ", ") + inQuotes(column);
  printLine("Columns: " + (names.empty() ? std::string("none") : names));
  printLine("Map the missing fields with --map FIELD=COLUMN, e.g. --map itemId=" +
            inQuotes(columns.empty() ? "Item number" : columns.front()) + ".");
  return kExitNeedsMapping;
}

// The proposal with the user's --map entries, committed when it maps the item ID and the title.
int importWithMapping(CommandContext& context, const ImportFile& file,
                      const std::vector<MappedColumn>& entries) {
  context.progress.show("Reading " + file.name + "…");
  ImportReading reading;
  try {
    reading = importListings(file);
  } catch (const Error& error) {
    throw Error(error.code(), "cannot import " + file.name + ": " + error.what());
  }
  context.progress.clear();
  reading.proposal.mapping = withMappedColumns(reading.proposal.mapping, reading.table, entries);
  const ColumnMapping& mapping = reading.proposal.mapping;
  if (mapping.itemId.empty() || mapping.title.empty()) {
    return printNeedsMapping(context, file.name, reading);
  }
  context.progress.show("Importing the listings of " + file.name + "…");
  const ImportResult result = context.inventory.run([&](StoreSession& session) {
    return commitImport(session, reading.table, mapping, file.name);
  });
  context.progress.clear();
  ImportWithProgressOutcome outcome;
  outcome.kind = ImportWithProgressOutcome::Kind::complete;
  outcome.fileName = file.name;
  outcome.listings = result.imported;
  outcome.columns = result.columns;
  outcome.skipped = result.skipped;
  outcome.warnings = result.warnings;
  return printComplete(context, outcome);
}

}  // namespace

int runImport(CommandContext& context) {
  const std::vector<MappedColumn> entries =
      readMappedColumns(context.invocation.optionValues("map"));
  const ImportFile file = readWholeFile(context.invocation.operands.at(0));
  if (!entries.empty()) return importWithMapping(context, file, entries);

  ImportWithProgressOutcome outcome = importWithProgress(context.inventory.store(), file);
  switch (outcome.kind) {
    case ImportWithProgressOutcome::Kind::complete:
      return printComplete(context, outcome);
    case ImportWithProgressOutcome::Kind::needsMapping:
      return printNeedsMapping(context, file.name, *outcome.reading);
    case ImportWithProgressOutcome::Kind::error:
      break;
  }
  throw Error(outcome.error->code(), "cannot import " + file.name + ": " + outcome.error->what());
}

}  // namespace ozlyn::cli
