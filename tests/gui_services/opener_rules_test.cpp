// The opener's address rules: only http, https, mailto and tel, whatever the letter case, and
// nothing a handler could read differently from what the page meant.
#include <gtest/gtest.h>

#include "host/gui_services/detail/opener_rules.h"

namespace ozlyn::host::detail {
namespace {

TEST(OpenerRules, AllowsTheFourSchemes) {
  for (const char* url : {"https://www.ebay.com/itm/123456789012", "http://example.com",
                          "HTTPS://EBAY.COM/sh/lst/active", "mailto:seller@example.com",
                          "tel:+15551234567", "Mailto:a@b.c", "https://[::1]:8080/x"}) {
    EXPECT_EQ(refusalForUrl(url), std::nullopt) << url;
  }
}

TEST(OpenerRules, RefusesEverythingElseWithAReason) {
  const struct {
    const char* url;
    const char* reason;
  } cases[] = {
      {"javascript:alert(1)", "not \"javascript:\""},
      {"file:///etc/passwd", "not \"file:\""},
      {"ftp://example.com", "not \"ftp:\""},
      {"data:text/html,hi", "not \"data:\""},
      {"ozlyn://localhost/index.html", "not \"ozlyn:\""},
      {"smb://server/share", "not \"smb:\""},
      {"", "empty"},
      {"www.ebay.com", "not an absolute address"},
      {"/itm/123", "not an absolute address"},
      {"1http://x", "not an absolute address"},
      {" https://ebay.com", "spaces"},
      {"https://ebay.com/a b", "spaces"},
      {"https://ebay.com/\n", "control"},
      {"https:ebay.com", "no host"},
      {"https:///etc/passwd", "no host"},
      {"http://", "no host"},
      {"https://?q", "no host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::optional<std::string> refusal = refusalForUrl(c.url);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find(c.reason), std::string::npos) << *refusal;
  }
}

TEST(OpenerRules, FileUriEscapesThePath) {
  EXPECT_EQ(fileUri("/home/seller/My Exports/revise #1.csv"),
            "file:///home/seller/My%20Exports/revise%20%231.csv");
  EXPECT_EQ(fileUri("/tmp/caf\xc3\xa9.csv"), "file:///tmp/caf%C3%A9.csv");
}

}  // namespace
}  // namespace ozlyn::host::detail
