// Building the content security policy. Hashing uses OpenSSL's libcrypto.
#include "host/security/content_security_policy.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace ozlyn::host {

std::string sha256Source(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &digestSize, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 of an injected script could not be computed");
  }
  std::string base64(4 * ((digestSize + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), digest,
                                      static_cast<int>(digestSize));
  base64.resize(static_cast<std::size_t>(written));
  return "'sha256-" + base64 + "'";
}

std::string contentSecurityPolicy(std::span<const std::string> injectedScripts) {
  std::string scriptSources = "'self'";
  for (const auto& script : injectedScripts) scriptSources += " " + sha256Source(script);
  return "default-src 'self'; "
         "script-src " +
         scriptSources +
         "; "
         "connect-src 'self' ipc: http://ipc.localhost; "
         "img-src 'self' asset: http://asset.localhost https: data: blob:; "
         "style-src 'self' 'unsafe-inline'; "
         "font-src 'self' data:";
}

}  // namespace ozlyn::host
