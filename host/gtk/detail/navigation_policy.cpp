// The navigation rules applied to WebKitGTK's decide-policy requests. Responses (what a load
// turns out to be) keep WebKit's own handling; only where a load may go is decided here.
#include "host/gtk/detail/navigation_policy.h"

#include <cstdio>

#include "host/desktop/navigation_rules.h"

namespace ozlyn::host::detail {
namespace {

// Owned by the decide-policy connection and deleted by its destroy notify once the handler is
// disconnected.
struct Policy {
  std::string pageOrigin;
  OpenInSystem openInSystem;
};

// A new-window request is classed as such whatever its navigation type. Otherwise only a link
// click is told apart from all other navigations.
NavigationKind kindOf(WebKitPolicyDecisionType type, WebKitNavigationAction* action) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return NavigationKind::newWindow;
  return webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED
             ? NavigationKind::linkClick
             : NavigationKind::otherNavigation;
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
  // Returning FALSE leaves response decisions to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  const auto* policy = static_cast<const Policy*>(data);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request without a URI is judged as the empty string.
  const std::string url = uri != nullptr ? uri : "";
  switch (judgeNavigation(url, kindOf(type, action), policy->pageOrigin)) {
    case NavigationVerdict::load:
      webkit_policy_decision_use(decision);
      return TRUE;
    case NavigationVerdict::openInSystem:
      // The decision is ignored before the address is handed over, so the view never loads it
      // itself.
      webkit_policy_decision_ignore(decision);
      policy->openInSystem(url);
      return TRUE;
    case NavigationVerdict::refuse:
      break;
  }
  // A refuse verdict leaves the switch and ends here: the load is ignored and logged to stderr.
  // TRUE tells WebKit the decision has been made.
  webkit_policy_decision_ignore(decision);
  std::fprintf(stderr, "ozlyn: the window stays on its page; refused to load \"%s\"\n",
               url.c_str());
  return TRUE;
}

}  // namespace

void keepViewOnPage(WebKitWebView* view, std::string pageOrigin, OpenInSystem openInSystem) {
  // The destroy notify frees the Policy when the handler is disconnected.
  g_signal_connect_data(
      view, "decide-policy", G_CALLBACK(onDecidePolicy),
      new Policy{std::move(pageOrigin), std::move(openInSystem)},
      [](gpointer data, GClosure*) { delete static_cast<Policy*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace ozlyn::host::detail
