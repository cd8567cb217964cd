// SHA-256 through GLib's GChecksum (GLib only, no GUI library).
#include "host/sql/detail/checksum.h"

#include <glib.h>

#include <memory>

namespace ozlyn::host::detail {

// This computes the same thing as host::sha256Hex. The hex text belongs to the checksum, so the
// return copies it into the std::string before the unique_ptr frees the checksum.
std::string sha256Hex(std::string_view bytes) {
  std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(g_checksum_new(G_CHECKSUM_SHA256),
                                                                  &g_checksum_free);
  g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  return g_checksum_get_string(checksum.get());
}

}  // namespace ozlyn::host::detail
