// Navigation verdicts; see navigation_rules.h. The opener's own address rules decide what may
// leave for the system's handler, so a link and "plugin:opener|open_url" accept the same set.
#include "host/desktop/navigation_rules.h"

#include <glib.h>

#include <optional>
#include <string>

#include "host/gui_services/detail/opener_rules.h"

namespace ozlyn::host {
namespace {

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case
  int port = -1;
  bool hasUserInfo = false;

  bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(std::string_view url) {
  const std::string text(url);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (uri == nullptr) return std::nullopt;
  Origin origin;
  origin.scheme = g_uri_get_scheme(uri);  // GLib keeps schemes in lower case
  if (const char* host = g_uri_get_host(uri)) {
    gchar* lower = g_ascii_strdown(host, -1);
    origin.host = lower;
    g_free(lower);
  }
  origin.port = g_uri_get_port(uri);
  origin.hasUserInfo = g_uri_get_userinfo(uri) != nullptr;
  g_uri_unref(uri);
  return origin;
}

bool isPageOrigin(std::string_view url, std::string_view pageOrigin) {
  const std::optional<Origin> page = originOf(pageOrigin);
  const std::optional<Origin> target = originOf(url);
  return page && target && !target->host.empty() && *page == *target;
}

bool systemMayOpen(std::string_view url) {
  return !detail::refusalForUrl(url).has_value();
}

}  // namespace

NavigationVerdict judgeNavigation(std::string_view url, NavigationKind kind,
                                  std::string_view pageOrigin) {
  if (kind == NavigationKind::newWindow) {
    // The application has one window; a new one only ever means the outside world.
    return systemMayOpen(url) ? NavigationVerdict::openInSystem : NavigationVerdict::refuse;
  }
  if (isPageOrigin(url, pageOrigin)) return NavigationVerdict::load;
  if (kind == NavigationKind::linkClick && systemMayOpen(url)) {
    return NavigationVerdict::openInSystem;
  }
  return NavigationVerdict::refuse;
}

}  // namespace ozlyn::host
