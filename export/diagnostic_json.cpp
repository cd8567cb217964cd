// The diagnostic revision file: every staged field of every writable entry, as indented JSON
// (layout in export.h).
#include "export/detail/entry_check.h"
#include "export/detail/pretty_json.h"
#include "export/export.h"
#include "state/ids.h"

namespace ozlyn {
namespace {

const JsonValue* stagedValue(const RevisionFileEntry& entry, std::string_view key) {
  for (const auto& [name, value] : entry.fields) {
    if (name == key) return &value;
  }
  return nullptr;
}

JsonValue changesOf(const RevisionFileEntry& entry) {
  JsonValue::Array changes;
  changes.reserve(entry.changedKeys.size());
  for (const std::string& key : entry.changedKeys) {
    JsonValue::Object change{{"field", JsonValue(key)}};
    if (const JsonValue* value = stagedValue(entry, key)) change.emplace_back("to", *value);
    changes.emplace_back(std::move(change));
  }
  return JsonValue(std::move(changes));
}

}  // namespace

RevisionArtifact generateDiagnosticJson(std::span<const RevisionFileEntry> entries,
                                        std::chrono::system_clock::time_point now) {
  RevisionArtifact artifact;
  artifact.format = std::string(kDiagnosticJsonFormat);
  artifact.fileName = revisionFileName("json", now);

  JsonValue::Array written;
  for (const RevisionFileEntry& entry : entries) {
    if (std::optional<OmittedListing> omitted = detail::omissionOf(entry)) {
      artifact.hasBlockingErrors = true;
      artifact.omitted.push_back(std::move(*omitted));
      continue;
    }
    if (entry.changedKeys.empty()) continue;
    artifact.changeCount += static_cast<std::int64_t>(entry.changedKeys.size());
    written.emplace_back(JsonValue::Object{{"itemId", JsonValue(entry.itemId.view())},
                                           {"sku", JsonValue(entry.sku.view())},
                                           {"title", JsonValue(entry.title.view())},
                                           {"changes", changesOf(entry)}});
  }
  artifact.listingCount = static_cast<std::int64_t>(written.size());

  const JsonValue document(JsonValue::Object{
      {"schema", JsonValue("ozlyn-revision")},
      {"version", JsonValue(1)},
      {"generatedAt", JsonValue(isoTimestamp(now))},
      {"counts", JsonValue::Object{{"listings", JsonValue(artifact.listingCount)},
                                   {"changes", JsonValue(artifact.changeCount)}}},
      {"entries", JsonValue(std::move(written))},
  });
  artifact.content = detail::prettyJson(document);
  return artifact;
}

}  // namespace ozlyn
