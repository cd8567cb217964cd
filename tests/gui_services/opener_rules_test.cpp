// The opener's address rules: only http, https, mailto and tel, whatever the letter case, and
// nothing a handler could read differently from what the page meant.
#include <gtest/gtest.h>

#include <string>

#include "host/gui_services/detail/opener_rules.h"
#include "tests/support/named_case.h"

namespace ozlyn::host::detail {
namespace {

using ::ozlyn::test_cases::PrintTo;

// Each case pairs a name for the generated test with an address that refusalForUrl must accept.
struct AllowedCase {
  const char* name;
  const char* url;
};

class OpenerAllowsTest : public ::testing::TestWithParam<AllowedCase> {};

// An address is allowed when refusalForUrl answers std::nullopt rather than a refusal text; the
// address is streamed into the failure message so a failing case shows which one broke.
TEST_P(OpenerAllowsTest, OpensTheAddress) {
  EXPECT_EQ(refusalForUrl(GetParam().url), std::nullopt) << GetParam().url;
}

// Besides the plain schemes, the set covers letter case in the scheme ("HTTPS", "Mailto") and a
// bracketed IPv6 host followed by a port, so "[::1]:8080" must count as a host and not as a
// malformed address.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerAllowsTest,
    ::testing::Values(AllowedCase{"listingPage", "https://www.ebay.com/itm/123456789012"},
                      AllowedCase{"plainHttp", "http://example.com"},
                      AllowedCase{"upperCaseScheme", "HTTPS://EBAY.COM/sh/lst/active"},
                      AllowedCase{"mailto", "mailto:seller@example.com"},
                      AllowedCase{"tel", "tel:+15551234567"},
                      AllowedCase{"mixedCaseMailto", "Mailto:a@b.c"},
                      AllowedCase{"ipv6HostWithPort", "https://[::1]:8080/x"}),
    ::ozlyn::test_cases::caseName);

// reason is a fragment that must appear somewhere in the refusal text, not the whole message, so
// the wording around it can change without breaking these cases.
struct RefusedCase {
  const char* name;
  const char* url;
  const char* reason;
};

class OpenerRefusesTest : public ::testing::TestWithParam<RefusedCase> {};

// ASSERT rather than EXPECT stops the case before refusal-> is dereferenced when no refusal came
// back.
TEST_P(OpenerRefusesTest, SaysWhy) {
  const std::optional<std::string> refusal = refusalForUrl(GetParam().url);
  ASSERT_TRUE(refusal.has_value()) << GetParam().url;
  EXPECT_NE(refusal->find(GetParam().reason), std::string::npos) << *refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerRefusesTest,
    ::testing::Values(RefusedCase{"javascript", "javascript:alert(1)", "not \"javascript:\""},
                      RefusedCase{"file", "file:///etc/passwd", "not \"file:\""},
                      RefusedCase{"ftp", "ftp://example.com", "not \"ftp:\""},
                      RefusedCase{"data", "data:text/html,hi", "not \"data:\""},
                      RefusedCase{"ownPage", "ozlyn://localhost/index.html", "not \"ozlyn:\""},
                      RefusedCase{"smb", "smb://server/share", "not \"smb:\""},
                      RefusedCase{"empty", "", "empty"},
                      RefusedCase{"noScheme", "www.ebay.com", "not an absolute address"},
                      RefusedCase{"path", "/itm/123", "not an absolute address"},
                      RefusedCase{"schemeStartsWithDigit", "1http://x", "not an absolute address"},
                      RefusedCase{"leadingSpace", " https://ebay.com", "spaces"},
                      RefusedCase{"innerSpace", "https://ebay.com/a b", "spaces"},
                      RefusedCase{"newline", "https://ebay.com/\n", "control"},
                      RefusedCase{"noSlashes", "https:ebay.com", "no host"},
                      RefusedCase{"emptyHostWithPath", "https:///etc/passwd", "no host"},
                      RefusedCase{"nothingAfterSlashes", "http://", "no host"},
                      RefusedCase{"queryForHost", "https://?q", "no host"}),
    ::ozlyn::test_cases::caseName);

// The space becomes %20 and "#" becomes %23, so "revise #1.csv" is not cut at a fragment, while
// the slashes stay as separators.
TEST(OpenerRules, FileUriEscapesThePath) {
  EXPECT_EQ(fileUri("/home/seller/My Exports/revise #1.csv"),
            "file:///home/seller/My%20Exports/revise%20%231.csv");
  // A byte above ASCII is escaped one byte at a time in upper-case hex, so the two bytes C3 A9
  // become %C3%A9.
  EXPECT_EQ(fileUri("/tmp/caf\xc3\xa9.csv"), "file:///tmp/caf%C3%A9.csv");
}

}  // namespace
}  // namespace ozlyn::host::detail
