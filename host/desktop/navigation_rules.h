// Where the main window may go. The window only ever shows the application's own page, which
// holds the bridge key: links meant for the outside world go to the system's handler, and
// everything else that would leave the page is refused. Pure; the backends apply the verdict.
#pragma once

#include <string_view>

namespace ozlyn::host {

enum class NavigationKind {
  linkClick,        // a link followed in the window itself
  otherNavigation,  // a script, a form, a reload, history, a redirect, the host's own load
  newWindow,        // target "_blank", window.open
};

enum class NavigationVerdict {
  load,          // stay in the window: the page's own origin
  openInSystem,  // hand the address to the system's handler (http, https, mailto, tel)
  refuse,
};

// `pageOrigin` is the application page's origin ("ozlyn://localhost"). Scheme and host are
// compared without letter case; a port or user name makes it another origin.
[[nodiscard]] NavigationVerdict judgeNavigation(std::string_view url, NavigationKind kind,
                                                std::string_view pageOrigin);

}  // namespace ozlyn::host
