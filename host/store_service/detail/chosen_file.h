// The file a file-reading command works on: the bytes the page sent (a file dropped or chosen
// in the page, named by the "Ozlyn-File-Name" header, percent-encoded), or, when the page sent
// none, the file the user chooses in the host's dialog.
#pragma once

#include <optional>

#include "host/store_service/detail/store_commands.h"
#include "import/import.h"

namespace ozlyn::host::detail {

// Nothing when the user closed the dialog without choosing. Throws an Error when the dialog or
// the read fails, an invalid_arguments Error for sent bytes without a usable name.
[[nodiscard]] std::optional<ImportFile> chosenFile(StoreServiceContext& context,
                                                   const StoreCall& call);

// The answer of a command whose dialog was cancelled: {kind: "cancelled"}.
[[nodiscard]] JsonValue cancelled();

}  // namespace ozlyn::host::detail
