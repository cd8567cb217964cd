// The scripts the host injects, as WebKitGTK user scripts that run only in the top frame of the
// application's own page, never in another origin's document (they carry the bridge key).
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>
#include <vector>

namespace ozlyn::host::detail {

// A new content manager (owned by the caller) with `sources` in order, injected at document
// start into documents of `pageOrigin` ("ozlyn://localhost") only.
[[nodiscard]] WebKitUserContentManager* makePageScripts(const std::vector<std::string>& sources,
                                                        std::string_view pageOrigin);

}  // namespace ozlyn::host::detail
