// Serving the asset table over the page scheme.
#include "host/assets/asset_server.h"

#include <algorithm>
#include <array>

namespace ozlyn::host {
namespace {

struct ContentType {
  std::string_view extension;
  std::string_view type;
};

// Searched in order and the first match wins; matching is case-sensitive, so "INDEX.HTML" gets
// application/octet-stream.
constexpr std::array kContentTypes{
    ContentType{".html", "text/html; charset=utf-8"},
    ContentType{".js", "text/javascript; charset=utf-8"},
    ContentType{".mjs", "text/javascript; charset=utf-8"},
    ContentType{".css", "text/css; charset=utf-8"},
    ContentType{".json", "application/json"},
    ContentType{".svg", "image/svg+xml"},
    ContentType{".png", "image/png"},
    ContentType{".ico", "image/x-icon"},
    ContentType{".woff2", "font/woff2"},
    ContentType{".woff", "font/woff"},
    ContentType{".txt", "text/plain; charset=utf-8"},
};

// Every response, including each 404, gets the same four headers, with the caller's policy as the
// Content-Security-Policy.
SchemeResponse respond(int status, std::string_view contentType, std::string body,
                       std::string_view policy) {
  SchemeResponse response;
  response.status = status;
  response.body = std::move(body);
  response.headers = {
      {"Content-Type", std::string(contentType)},
      {"Content-Security-Policy", std::string(policy)},
      {"X-Content-Type-Options", "nosniff"},
      // The table is fixed for the life of the process; revalidating would buy nothing, but a
      // stale cache across versions would serve old files, so nothing is cached.
      {"Cache-Control", "no-store"},
  };
  return response;
}

}  // namespace

// Name comparison is exact and case-sensitive and the first match wins; an absent header and an
// empty value both give an empty view, which points into headers.
std::string_view SchemeResponse::header(std::string_view name) const noexcept {
  const auto found =
      std::ranges::find(headers, name, [](const auto& h) -> std::string_view { return h.first; });
  return found == headers.end() ? std::string_view() : std::string_view(found->second);
}

std::string_view contentTypeFor(std::string_view path) noexcept {
  // Only the last segment is tested, so a dot in a directory name does not count:
  // "/assets/index.js" becomes "index.js" and gets text/javascript.
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const auto& entry : kContentTypes) {
    if (name.ends_with(entry.extension)) return entry.type;
  }
  return "application/octet-stream";
}

SchemeResponse serveAsset(const AssetTable& assets, std::string_view uri,
                          std::string_view contentSecurityPolicy) {
  const std::string prefix = std::string(kPageOrigin) + "/";
  if (!uri.starts_with(prefix)) {
    return respond(404, "text/plain; charset=utf-8", "not found: " + std::string(uri),
                   contentSecurityPolicy);
  }
  std::string_view path = uri.substr(prefix.size() - 1);
  path = path.substr(0, path.find_first_of("?#"));
  // Only the root maps to index.html; "/docs/" is looked up as it stands.
  if (path == "/") path = "/index.html";
  auto bytes = assets.read(path);
  // read also gives nullopt for an entry that fails to decompress, so such an entry answers 404
  // too.
  if (!bytes) {
    return respond(404, "text/plain; charset=utf-8", "not found: " + std::string(path),
                   contentSecurityPolicy);
  }
  return respond(200, contentTypeFor(path), std::move(*bytes), contentSecurityPolicy);
}

}  // namespace ozlyn::host
