// makeId and nowIso. The UUID comes from getrandom(2), fetched a few hundred bytes at a time per
// thread (an import makes 100,000 ids; one system call each was a tenth of its time); the
// counter of the fallback form is a process-wide atomic so ids made in one millisecond differ.
#include "state/ids.h"

#include <sys/random.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "state/detail/id_sources.h"

namespace ozlyn {
namespace detail {

namespace {

// Random bytes from the system, handed out once each.
class RandomBytes {
 public:
  bool take(unsigned char* out, std::size_t count) {
    if (next_ + count > buffer_.size() && !refill()) return false;
    std::memcpy(out, buffer_.data() + next_, count);
    std::memset(buffer_.data() + next_, 0, count);  // never handed out twice
    next_ += count;
    return true;
  }

 private:
  bool refill() {
    std::size_t filled = 0;
    while (filled < buffer_.size()) {
      const ssize_t got = getrandom(buffer_.data() + filled, buffer_.size() - filled, 0);
      if (got <= 0) return false;
      filled += static_cast<std::size_t>(got);
    }
    next_ = 0;
    return true;
  }

  std::array<unsigned char, 512> buffer_{};
  std::size_t next_ = 512;
};

}  // namespace

std::optional<std::string> randomUuid() {
  thread_local RandomBytes random;
  std::array<unsigned char, 16> bytes{};
  if (!random.take(bytes.data(), bytes.size())) return std::nullopt;
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

std::string fallbackIdSuffix(std::int64_t epochMs) {
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t n = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  thread_local std::mt19937_64 generator{std::random_device{}() ^
                                         static_cast<std::uint64_t>(epochMs)};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string random;
  for (int i = 0; i < 8; ++i) random.push_back(kDigits[generator() % 36]);
  return std::to_string(epochMs) + "-" + std::to_string(n) + "-" + random;
}

}  // namespace detail

namespace {
std::int64_t epochMilliseconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
}  // namespace

std::string makeId(std::string_view prefix) {
  std::optional<std::string> uuid = detail::randomUuid();
  std::string suffix =
      uuid ? std::move(*uuid)
           : detail::fallbackIdSuffix(epochMilliseconds(std::chrono::system_clock::now()));
  std::string id;
  id.reserve(prefix.size() + 1 + suffix.size());
  id.append(prefix).push_back('_');
  id.append(suffix);
  return id;
}

std::string isoTimestamp(std::chrono::system_clock::time_point time) {
  const std::int64_t ms = epochMilliseconds(time);
  const std::int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  const int millis = static_cast<int>(ms - seconds * 1000);
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

std::string nowIso() {
  return isoTimestamp(std::chrono::system_clock::now());
}

}  // namespace ozlyn
