// The bridge key: generation from getrandom(2) and the constant-time comparison.
#include "host/bridge/bridge_key.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace ozlyn::host {

BridgeKey BridgeKey::generate() {
  std::uint8_t bytes[32];
  std::size_t filled = 0;
  // getrandom may return fewer bytes than asked for or be interrupted, so it is called until all
  // 32 bytes are filled; EINTR retries, and any other error throws.
  while (filled < sizeof bytes) {
    const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("could not read the system's random source for the bridge key");
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * sizeof bytes);
  // Each byte becomes two digits, high nibble first: 0xa7 gives "a7".
  for (std::uint8_t byte : bytes) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0f]);
  }
  return BridgeKey(std::move(text));
}

bool BridgeKey::matches(std::string_view candidate) const noexcept {
  // Only a length mismatch returns early, so timing shows the length and nothing of the content.
  if (text_.empty() || candidate.size() != text_.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    // Differences are ORed together with no branch on the content, so the loop always runs over
    // the whole key.
    difference |= static_cast<unsigned char>(text_[i] ^ candidate[i]);
  }
  return difference == 0;
}

}  // namespace ozlyn::host
