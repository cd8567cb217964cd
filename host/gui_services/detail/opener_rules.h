// Which addresses the opener hands to the desktop, and how a path to reveal becomes a file URI.
// Pure functions: no desktop is touched here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ozlyn::host::detail {

// Nothing when `url` may be opened: an http or https address with a host, or a mailto or tel
// address. Otherwise the reason, fit for the page. The scheme is compared without letter case.
[[nodiscard]] std::optional<std::string> refusalForUrl(std::string_view url);

// The file URI of an absolute path ("/a b" -> "file:///a%20b").
[[nodiscard]] std::string fileUri(const std::filesystem::path& absolutePath);

}  // namespace ozlyn::host::detail
