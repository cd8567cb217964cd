// readiness, revise and results: the Export screen's preflight, Prepare and Save, and reading
// eBay's result report back.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/detail/commands.h"
#include "cli/detail/files.h"
#include "cli/detail/output.h"
#include "state/enum_names.h"
#include "store/result_actions.h"
#include "store/revision_actions.h"

namespace ozlyn::cli {
namespace {

JsonValue readinessJson(const RevisionReadiness& readiness) {
  JsonValue::Array findings;
  for (const ReadinessFinding& finding : readiness.findings) {
    JsonValue::Object members{{"severity", JsonValue(enumName(finding.severity))},
                              {"code", JsonValue(finding.code)},
                              {"message", JsonValue(finding.message)}};
    if (finding.listingId) members.emplace_back("listingId", JsonValue(*finding.listingId));
    findings.emplace_back(std::move(members));
  }
  return JsonValue::Object{{"status", JsonValue(readinessStatusName(readiness.status))},
                           {"checkedListings", JsonValue(readiness.checkedListings)},
                           {"exportableListings", JsonValue(readiness.exportableListings)},
                           {"exportableChanges", JsonValue(readiness.exportableChanges)},
                           {"findings", JsonValue(std::move(findings))}};
}

// Why the update cannot be prepared, in one line.
std::string blockedReason(const RevisionReadiness& readiness) {
  std::vector<std::string> errors;
  for (const ReadinessFinding& finding : readiness.findings) {
    if (finding.severity == Severity::error) errors.push_back(finding.message);
  }
  std::string reason = "the update is blocked: " + errors.front();
  if (errors.size() > 1) reason += " (and " + countText(errors.size() - 1, "more error") + ")";
  return reason + "; see ozlyn-cli readiness";
}

JsonValue omittedJson(const OmittedListing& listing) {
  JsonValue::Array reasons;
  for (const ValidationIssue& reason : listing.reasons) reasons.emplace_back(reason.message);
  return JsonValue::Object{{"listingId", JsonValue(listing.listingId.view())},
                           {"itemId", JsonValue(listing.itemId.view())},
                           {"title", JsonValue(listing.title.view())},
                           {"reasons", JsonValue(std::move(reasons))}};
}

// "  item 110000000002 (Samsung Galaxy S21): reason; reason".
std::string omittedLine(const OmittedListing& listing) {
  std::string reasons;
  for (const ValidationIssue& reason : listing.reasons) {
    reasons += (reasons.empty() ? "" : "; ") + reason.message;
  }
  const std::string itemId = listing.itemId.empty() ? "without an item ID" : listing.itemId.str();
  return "  item " + terminalText(itemId) + " (" + terminalText(listing.title.view()) +
         "): " + terminalText(reasons);
}

const RevisionGenerator& generatorNamed(std::string_view formatId) {
  for (const RevisionGenerator& generator : revisionGenerators()) {
    if (generator.id == formatId) return generator;
  }
  std::string known;
  for (const RevisionGenerator& generator : revisionGenerators()) {
    known += (known.empty() ? "" : " or ") + std::string(generator.id);
  }
  throw UsageError("unknown --format \"" + std::string(formatId) + "\": use " + known, "revise");
}

}  // namespace

int runReadiness(CommandContext& context) {
  const RevisionReadiness readiness =
      context.inventory.run([](StoreSession& session) { return checkRevisionReadiness(session); });
  if (context.json()) {
    printJson(readinessJson(readiness));
    return kExitSuccess;
  }
  printLine("Status: " + std::string(readinessStatusName(readiness.status)));
  printLine(
      countText(static_cast<std::size_t>(readiness.checkedListings), "listing") + " checked, " +
      std::to_string(readiness.exportableListings) + " with " +
      countText(static_cast<std::size_t>(readiness.exportableChanges), "price or quantity change") +
      ".");
  for (const ReadinessFinding& finding : readiness.findings) {
    printLine("  " + std::string(enumName(finding.severity)) + "  " +
              terminalText(finding.message));
  }
  return kExitSuccess;
}

int runRevise(CommandContext& context) {
  const std::string format =
      context.invocation.option("format").value_or(std::string(kSellerHubFormat));
  (void)generatorNamed(format);
  const std::optional<std::string> out = context.invocation.option("out");
  if (out && out->empty()) throw UsageError("--out needs a file path", "revise");
  const ExistingFile existing =
      context.invocation.flag("force") ? ExistingFile::replace : ExistingFile::keep;

  struct Prepared {
    RevisionReadiness readiness;
    std::optional<PreparedRevision> revision;
  };
  // The application's Prepare button is disabled while readiness is blocked; so is this.
  Prepared prepared = context.inventory.run([&](StoreSession& session) {
    Prepared result{checkRevisionReadiness(session), std::nullopt};
    if (result.readiness.status != ReadinessStatus::blocked) {
      result.revision = prepareRevisionFile(session, format);
    }
    return result;
  });
  if (!prepared.revision) throw Error(ErrorCode::refused, blockedReason(prepared.readiness));

  const std::filesystem::path path = std::filesystem::absolute(
      std::filesystem::path(out ? *out : prepared.revision->artifact.fileName));
  std::error_code error;
  if (existing == ExistingFile::keep &&
      std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    throw Error(ErrorCode::refused,
                path.string() +
                    " is there already; pass --force to replace it or --out to name another "
                    "file");
  }
  writeWholeFile(path, prepared.revision->artifact.content, existing);
  // Only a written file is recorded: the history never lists an update the seller cannot find.
  const RevisionPreparation recorded = context.inventory.run([&](StoreSession& session) {
    return recordRevision(session, std::move(*prepared.revision));
  });
  const RevisionArtifact& artifact = recorded.artifact;

  if (context.json()) {
    JsonValue::Array omitted;
    for (const OmittedListing& listing : artifact.omitted) omitted.push_back(omittedJson(listing));
    printJson(JsonValue::Object{{"fileName", JsonValue(artifact.fileName)},
                                {"path", JsonValue(path.string())},
                                {"listingCount", JsonValue(artifact.listingCount)},
                                {"changeCount", JsonValue(artifact.changeCount)},
                                {"hasBlockingErrors", JsonValue(artifact.hasBlockingErrors)},
                                {"omitted", JsonValue(std::move(omitted))}});
  } else {
    printLine("Wrote " + terminalText(path.string()) + ": " +
              countText(static_cast<std::size_t>(artifact.changeCount), "change") + " across " +
              countText(static_cast<std::size_t>(artifact.listingCount), "listing") + ".");
    if (!artifact.omitted.empty()) {
      printLine("Left out of the file for validation errors:");
      for (const OmittedListing& listing : artifact.omitted) printLine(omittedLine(listing));
    }
  }
  if (artifact.hasBlockingErrors) {
    printNote("ozlyn-cli: " + countText(artifact.omitted.size(), "listing") +
              " left out due to validation errors; fix them and run revise again");
  }
  return kExitSuccess;
}

int runResults(CommandContext& context) {
  const ImportFile file = readWholeFile(context.invocation.operands.at(0));
  context.progress.show("Reading " + file.name + "…");
  ResultParse parse;
  try {
    parse = parseResultReport(file.name, file.bytes);
  } catch (const Error& error) {
    throw Error(error.code(), "cannot read the result report " + file.name + ": " + error.what());
  }
  context.progress.clear();
  const ReconciliationOutcome outcome = context.inventory.run(
      [&](StoreSession& session) { return applyResultReport(session, parse, file.name); });
  const ResultCounts counts = countResults(parse);
  const auto unreferenced = static_cast<std::int64_t>(parse.unknownRefs.size());
  const auto ambiguous = static_cast<std::int64_t>(outcome.ambiguousLabels.size());
  if (context.json()) {
    JsonValue::Array labels(outcome.ambiguousLabels.begin(), outcome.ambiguousLabels.end());
    printJson(JsonValue::Object{{"success", JsonValue(counts.success)},
                                {"warning", JsonValue(counts.warning)},
                                {"attention", JsonValue(counts.attention)},
                                {"rejected", JsonValue(counts.rejected)},
                                {"unreferenced", JsonValue(unreferenced)},
                                {"settledChanges", JsonValue(outcome.resolvedChanges)},
                                {"nothingSent", JsonValue(outcome.nothingSent)},
                                {"ambiguousLabels", JsonValue(std::move(labels))}});
    return kExitSuccess;
  }
  printLine(std::to_string(counts.success) + " updated, " + std::to_string(counts.rejected) +
            " rejected, " + std::to_string(counts.attention) + " need attention, " +
            std::to_string(counts.warning) + " with warnings.");
  printLine(countText(static_cast<std::size_t>(outcome.resolvedChanges), "staged change") +
            " settled.");
  if (outcome.nothingSent > 0) {
    printLine(outcome.nothingSent == 1 ? "1 row matched a listing with nothing sent."
                                       : std::to_string(outcome.nothingSent) +
                                             " rows matched listings with nothing sent.");
  }
  if (ambiguous > 0) {
    std::string labels;
    for (const std::string& label : outcome.ambiguousLabels) {
      labels += (labels.empty() ? "" : ", ") + label;
    }
    printLine(countText(static_cast<std::size_t>(ambiguous), "row") +
              " settled nothing: more than one listing carries the custom label (" + labels + ").");
  }
  if (unreferenced > 0) {
    printLine(countText(static_cast<std::size_t>(unreferenced), "row") +
              " settled nothing (no item ID or custom label, or one already seen).");
  }
  return kExitSuccess;
}

}  // namespace ozlyn::cli
