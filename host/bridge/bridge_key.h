// The per-run bridge key: drawn once from the system's CSPRNG at start, injected into the page by
// the bridge script and required on every command. It is never logged or stored.
#pragma once

#include <string>
#include <string_view>

namespace ozlyn::host {

class BridgeKey {
 public:
  // 32 bytes from getrandom(2), as 64 lower-case hex digits. Throws std::runtime_error when the
  // system gives no random bytes: the host must not start with a guessable key.
  [[nodiscard]] static BridgeKey generate();

  // Wraps a known key (tests). An empty key matches nothing.
  explicit BridgeKey(std::string text) : text_(std::move(text)) {}

  // Constant-time in the candidate's content, so timing tells a page nothing about the key.
  [[nodiscard]] bool matches(std::string_view candidate) const noexcept;

  // The key as it is written into the bridge script.
  [[nodiscard]] const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

}  // namespace ozlyn::host
