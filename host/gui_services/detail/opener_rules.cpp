// The opener's address rules; see opener_rules.h.
#include "host/gui_services/detail/opener_rules.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace ozlyn::host::detail {
namespace {

// The table holds lower-case names because the lower-cased scheme is what gets compared, so
// "HTTPS" and "Mailto" match too.
constexpr std::array<std::string_view, 4> kOpenableSchemes{"http", "https", "mailto", "tel"};

bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::optional<std::string> refusalForUrl(std::string_view url) {
  if (url.empty()) return "the address is empty";
  // Spaces and control characters are not part of an address; a handler might read them as
  // a second argument or strip them into a different address.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
    return "the address contains spaces or control characters";
  }
  // With no colon, substr(0, npos) takes the whole text as the scheme, so the npos test is what
  // rejects a bare "example.com".
  const std::size_t colon = url.find(':');
  const std::string_view scheme = url.substr(0, colon);
  if (colon == std::string_view::npos || scheme.empty() ||
      std::isalpha(static_cast<unsigned char>(scheme.front())) == 0 ||
      !std::all_of(scheme.begin(), scheme.end(), isSchemeChar)) {
    return "\"" + std::string(url) + "\" is not an absolute address";
  }
  const std::string lowerScheme = lowerCase(scheme);
  if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), lowerScheme) ==
      kOpenableSchemes.end()) {
    return "only http, https, mailto and tel addresses can be opened, not \"" + lowerScheme +
           ":\" addresses";
  }
  if (lowerScheme == "http" || lowerScheme == "https") {
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' ||
        rest[2] == '#') {
      return "the web address \"" + std::string(url) + "\" has no host";
    }
  }
  return std::nullopt;
}

std::string fileUri(const std::filesystem::path& absolutePath) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(absolutePath.c_str(), nullptr, &error);
  if (uri == nullptr) {
    // GLib owns the message until g_clear_error, so it is copied into a string first.
    const std::string reason = error != nullptr ? error->message : "unknown reason";
    g_clear_error(&error);
    throw std::invalid_argument("\"" + absolutePath.string() + "\" has no file address: " + reason);
  }
  // The URI is copied into a std::string before g_free releases GLib's buffer.
  std::string text(uri);
  g_free(uri);
  return text;
}

}  // namespace ozlyn::host::detail
