// The content security policy sent with every page the host serves, with the SHA-256 hash of
// each script the host injects.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ozlyn::host {

// The quoted source expression 'sha256-<base64>' of the text's UTF-8 bytes.
[[nodiscard]] std::string sha256Source(std::string_view text);

[[nodiscard]] std::string contentSecurityPolicy(std::span<const std::string> injectedScripts);

}  // namespace ozlyn::host
