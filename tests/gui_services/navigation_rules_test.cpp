// Where the main window may go: its own page loads, links meant for the outside world go to the
// system's handler, and nothing else can take the window (and its bridge key) to another page.
#include <gtest/gtest.h>

#include <string>

#include "gtk_test_support.h"
#include "host/desktop/navigation_rules.h"

namespace ozlyn::host {
namespace {

using testing::PrintTo;

constexpr const char* kPage = "ozlyn://localhost";

struct NavigationCase {
  const char* name;
  const char* url;
  NavigationKind kind;
  NavigationVerdict verdict;
};

class NavigationRulesTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationRulesTest, JudgesWhereTheWindowMayGo) {
  EXPECT_EQ(judgeNavigation(GetParam().url, GetParam().kind, kPage), GetParam().verdict)
      << GetParam().url;
}

using enum NavigationKind;
using enum NavigationVerdict;

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationRulesTest,
    ::testing::Values(
        // The application's own page, however it is reached.
        NavigationCase{"entryDocument", "ozlyn://localhost/index.html", otherNavigation, load},
        NavigationCase{"pageLinkWithFragment", "ozlyn://localhost/index.html#changes", linkClick,
                       load},
        NavigationCase{"originInOtherLetterCase", "OZLYN://LocalHost/", otherNavigation, load},
        // Same-window links to the outside world go where a "_blank" link goes.
        NavigationCase{"httpsLink", "https://www.ebay.com/itm/123456789012", linkClick,
                       openInSystem},
        NavigationCase{"httpLink", "http://example.com/", linkClick, openInSystem},
        NavigationCase{"mailtoLink", "mailto:seller@example.com", linkClick, openInSystem},
        NavigationCase{"telLink", "tel:+15551234567", linkClick, openInSystem},
        // Links the system's handler must not get.
        NavigationCase{"fileLink", "file:///etc/passwd", linkClick, refuse},
        NavigationCase{"javascriptLink", "javascript:alert(1)", linkClick, refuse},
        NavigationCase{"dataLink", "data:text/html,<script>1</script>", linkClick, refuse},
        NavigationCase{"ftpLink", "ftp://example.com/", linkClick, refuse},
        NavigationCase{"hostlessHttpsLink", "https:///etc/passwd", linkClick, refuse},
        // Leaving the page any other way is refused, even for a web address.
        NavigationCase{"scriptToWebPage", "https://evil.example/", otherNavigation, refuse},
        NavigationCase{"scriptToMailto", "mailto:seller@example.com", otherNavigation, refuse},
        NavigationCase{"blankPage", "about:blank", otherNavigation, refuse},
        NavigationCase{"emptyAddress", "", otherNavigation, refuse},
        NavigationCase{"notAnAddress", "not a url", linkClick, refuse},
        // Look-alikes of the page's origin are other origins.
        NavigationCase{"otherHost", "ozlyn://localhost.evil.example/", linkClick, refuse},
        NavigationCase{"otherPort", "ozlyn://localhost:8080/", otherNavigation, refuse},
        NavigationCase{"userInfo", "ozlyn://user@localhost/", otherNavigation, refuse},
        NavigationCase{"pageOverHttp", "http://localhost/index.html", otherNavigation, refuse},
        NavigationCase{"commandScheme", "ipc://localhost/plugin%3Aapp%7Cversion", linkClick,
                       refuse},
        // New windows (target "_blank", window.open) never show the page; they open outside.
        NavigationCase{"newWindowHttps", "https://www.ebay.com/sh/lst/active", newWindow,
                       openInSystem},
        NavigationCase{"newWindowMailto", "mailto:seller@example.com", newWindow, openInSystem},
        NavigationCase{"newWindowOwnPage", "ozlyn://localhost/index.html", newWindow, refuse},
        NavigationCase{"newWindowFile", "file:///etc/passwd", newWindow, refuse},
        NavigationCase{"newWindowBlank", "about:blank", newWindow, refuse}),
    testing::caseName);

}  // namespace
}  // namespace ozlyn::host
