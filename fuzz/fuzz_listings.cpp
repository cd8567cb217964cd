// Fuzz target: column recognition and listing building on a table read from arbitrary text,
// plus the column descriptions and the diagnostics summary the import screen shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ozlyn::ParsedTable table;
  try {
    table = ozlyn::readDelimitedText(text, ozlyn::DelimitedKind::csv);
  } catch (const ozlyn::Error&) {
    return 0;  // past a reading limit
  }
  const ozlyn::MappingProposal proposal = ozlyn::detectMapping(table);
  if (proposal.confidence < 0 || proposal.confidence > 1) std::abort();
  const ozlyn::BuildResult built =
      ozlyn::buildListings(table, proposal.mapping, ozlyn::kImportSource, "imp_fuzz");
  if (built.listings.size() > table.rowCount()) std::abort();
  (void)ozlyn::describeColumns(table);
  (void)ozlyn::diagnosticsSummary(built.diagnostics);
  return 0;
}
