// Fuzz target: the state document readers on arbitrary bytes. A document the normaliser
// accepts is written and read back, and the second writing must give the same text: any
// difference is a codec asymmetry that would change a stored document on every load.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "state/json_codec.h"
#include "state/state_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ozlyn::isValidStateDocument(text);
  std::optional<ozlyn::StateDocument> document;
  try {
    document = ozlyn::normaliseState(text);
  } catch (const ozlyn::JsonError&) {
    return 0;
  }
  if (!document) return 0;
  const std::string written = ozlyn::serialiseState(*document);
  if (!ozlyn::isValidStateDocument(written)) {
    std::fprintf(stderr, "written document fails the backup test:\n%s\n", written.c_str());
    std::abort();
  }
  std::optional<ozlyn::StateDocument> reread;
  try {
    reread = ozlyn::normaliseState(written);
  } catch (const ozlyn::JsonError& error) {
    std::fprintf(stderr, "written document is not JSON (%s):\n%s\n", error.what(), written.c_str());
    std::abort();
  }
  if (!reread) std::abort();
  const std::string rewritten = ozlyn::serialiseState(*reread);
  if (rewritten != written) {
    std::fprintf(stderr, "round trip changed the text\nfirst:  %s\nsecond: %s\n", written.c_str(),
                 rewritten.c_str());
    std::abort();
  }
  return 0;
}
