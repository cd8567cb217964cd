// The generator registry and the dispatch to a generator; the formats themselves are in
// seller_hub_csv.cpp and diagnostic_json.cpp.
#include <array>

#include "export/export.h"
#include "state/ids.h"

namespace ozlyn {
namespace {

constexpr std::array kGenerators{
    RevisionGenerator{kSellerHubFormat, "eBay Seller Hub price & quantity CSV", "csv", "csv"},
    RevisionGenerator{kDiagnosticJsonFormat, "Ozlyn JSON (diagnostic)", "json", "json"},
};

}  // namespace

std::span<const RevisionGenerator> revisionGenerators() noexcept {
  return kGenerators;
}

const RevisionGenerator& findGenerator(std::string_view formatId) noexcept {
  for (const RevisionGenerator& generator : kGenerators) {
    if (generator.id == formatId) return generator;
  }
  return kGenerators.front();
}

RevisionArtifact buildRevisionFile(std::span<const RevisionFileEntry> entries,
                                   std::string_view formatId,
                                   std::chrono::system_clock::time_point now) {
  if (findGenerator(formatId).id == kDiagnosticJsonFormat) {
    return generateDiagnosticJson(entries, now);
  }
  return generateSellerHubCsv(entries, now);
}

std::string revisionFileName(std::string_view extension,
                             std::chrono::system_clock::time_point now) {
  const std::string date = isoTimestamp(now).substr(0, 10);  // YYYY-MM-DD, in UTC
  std::string name = "ozlyn-revision-" + date + ".";
  name += extension;
  return name;
}

}  // namespace ozlyn
