// The content security policy: its directives, and a hash for every injected script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bridge/init_scripts.h"
#include "host/security/content_security_policy.h"

namespace ozlyn::host {
namespace {

TEST(ContentSecurityPolicy, HashesAreSha256InBase64) {
  // Known SHA-256 values of "abc" and of the empty text.
  EXPECT_EQ(sha256Source("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  EXPECT_EQ(sha256Source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST(ContentSecurityPolicy, HoldsEveryDirectiveAndAHashPerScript) {
  const std::vector<std::string> scripts = {"abc", ""};
  const std::string policy = contentSecurityPolicy(scripts);
  EXPECT_EQ(policy,
            "default-src 'self'; "
            "script-src 'self' 'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=' "
            "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='; "
            "connect-src 'self' ipc: http://ipc.localhost; "
            "img-src 'self' https:; "
            "style-src 'self' 'unsafe-inline'; "
            "font-src 'self' data:");
}

TEST(InitialisationScripts, TheBridgeScriptComesFirstAndCarriesTheKey) {
  const BridgeKey key(std::string(64, 'c'));
  const auto scripts = initialisationScripts(key);
  ASSERT_FALSE(scripts.empty());
  EXPECT_EQ(scripts.front(), bridgeScript(key));
  EXPECT_NE(scripts.front().find("\"" + key.text() + "\""), std::string::npos);
  EXPECT_EQ(scripts.front().find("@BRIDGE_KEY@"), std::string::npos);
  // Other scripts follow the bridge script, each with its own hash in the policy.
  const std::string_view others[] = {"abc"};
  const auto withOthers = initialisationScripts(key, others);
  ASSERT_EQ(withOthers.size(), 2u);
  EXPECT_EQ(withOthers[0], bridgeScript(key));
  EXPECT_EQ(withOthers[1], "abc");
  EXPECT_NE(contentSecurityPolicy(withOthers).find(sha256Source("abc")), std::string::npos);
  // Each run's key changes the script, so the policy's hash must follow it.
  const auto other = initialisationScripts(BridgeKey(std::string(64, 'd')));
  EXPECT_NE(contentSecurityPolicy(scripts), contentSecurityPolicy(other));
}

}  // namespace
}  // namespace ozlyn::host
