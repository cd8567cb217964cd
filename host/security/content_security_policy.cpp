// Building the content security policy.
#include "host/security/content_security_policy.h"

#include "host/security/sha256.h"

namespace ozlyn::host {

std::string sha256Source(std::string_view text) {
  return "'sha256-" + sha256Base64(text) + "'";
}

std::string contentSecurityPolicy(std::span<const std::string> injectedScripts) {
  std::string scriptSources = "'self'";
  for (const auto& script : injectedScripts) scriptSources += " " + sha256Source(script);
  return "default-src 'self'; "
         "script-src " +
         scriptSources +
         "; "
         "connect-src 'self' ipc: http://ipc.localhost; "
         // Listing photos load from their own addresses, and only over https.
         "img-src 'self' https:; "
         "style-src 'self' 'unsafe-inline'; "
         "font-src 'self' data:";
}

}  // namespace ozlyn::host
