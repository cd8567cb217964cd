// Answers the page scheme ("ozlyn://localhost/…") from the asset table: exact path, the file
// decompressed, a content type by extension and the content security policy on every response,
// including errors.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/assets/asset_table.h"

namespace ozlyn::host {

inline constexpr std::string_view kPageOrigin = "ozlyn://localhost";

struct SchemeResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // always includes Content-Type
  std::string body;

  [[nodiscard]] std::string_view header(std::string_view name) const noexcept;
};

// The content type for a path, by its extension; "application/octet-stream" when unknown.
[[nodiscard]] std::string_view contentTypeFor(std::string_view path) noexcept;

// "/" stands for "/index.html"; a query or fragment is ignored. Another host than "localhost",
// or a path not in the table, answers 404.
[[nodiscard]] SchemeResponse serveAsset(const AssetTable& assets, std::string_view uri,
                                        std::string_view contentSecurityPolicy);

}  // namespace ozlyn::host
