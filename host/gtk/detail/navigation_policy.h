// Keeps a WebKitGTK web view on the application's page: every navigation and new-window request
// is judged by the navigation rules (host/desktop/navigation_rules.h) in its decide-policy signal.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace ozlyn::host::detail {

// Hands an address to the system's handler (browser, mail client); called on the main thread.
using OpenInSystem = std::function<void(const std::string& url)>;

// Connects the policy to `view` for its lifetime. `pageOrigin` is "ozlyn://localhost".
void keepViewOnPage(WebKitWebView* view, std::string pageOrigin, OpenInSystem openInSystem);

}  // namespace ozlyn::host::detail
