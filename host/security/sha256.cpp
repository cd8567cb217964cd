// SHA-256 through GLib's GChecksum.
#include "host/security/sha256.h"

#include <glib.h>

#include <array>
#include <memory>

namespace ozlyn::host {
namespace {

using Checksum = std::unique_ptr<GChecksum, decltype(&g_checksum_free)>;

// The checksum is returned unfinished, and each caller reads it once. The unique_ptr frees it when
// the temporary dies at the end of the caller's full expression.
Checksum sha256Of(std::string_view bytes) {
  Checksum checksum(g_checksum_new(G_CHECKSUM_SHA256), &g_checksum_free);
  g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  return checksum;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
  // The hex string belongs to the checksum, so it is copied into the result before the temporary
  // is freed.
  return g_checksum_get_string(sha256Of(bytes).get());
}

std::string sha256Base64(std::string_view bytes) {
  std::array<guint8, 32> digest{};
  gsize length = digest.size();
  // length goes in as the buffer size and comes back as the digest size.
  g_checksum_get_digest(sha256Of(bytes).get(), digest.data(), &length);
  std::unique_ptr<gchar, decltype(&g_free)> encoded(g_base64_encode(digest.data(), length),
                                                    &g_free);
  // 32 bytes encode to 44 Base64 characters ending in one '='.
  return encoded.get();
}

}  // namespace ozlyn::host
