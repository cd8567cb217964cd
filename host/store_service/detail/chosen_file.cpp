// Where a file-reading command's file comes from; see chosen_file.h.
#include "host/store_service/detail/chosen_file.h"

#include <string>

#include "host/bridge/percent_decode.h"
#include "state/json_args.h"

namespace ozlyn::host::detail {

std::optional<ImportFile> chosenFile(StoreServiceContext& context, const StoreCall& call) {
  const CommandRequest& request = call.request;
  if (request.body.empty()) return context.platform.pickImportFile();
  const auto header = request.headers.find("ozlyn-file-name");
  std::optional<std::string> name;
  if (header != request.headers.end()) name = percentDecode(header->second);
  // Only a base name: the name labels the import, it never reaches the file system.
  if (!name || name->empty() || name->find('/') != std::string::npos) {
    invalidArguments(
        "The header \"Ozlyn-File-Name\" must hold the file's percent-encoded base name.");
  }
  return ImportFile{std::move(*name), std::string(request.body.begin(), request.body.end())};
}

JsonValue cancelled() {
  return JsonValue::Object{{"kind", "cancelled"}};
}

}  // namespace ozlyn::host::detail
