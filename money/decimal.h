// The exact decimal behind every money value: arbitrary precision, construction from text keeps
// every digit, arithmetic rounds to 20 significant digits half-up (away from zero).
// Parsing prices and money texts live in money/money.h; this type only knows numbers.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ozlyn {

// A coefficient too large for 64 bits. Defined beside the arithmetic (detail/decimal_builder.h)
// so that this header, which most of the tree includes, does not pull in gmpxx.h.
struct BigCoefficient;

class Decimal {
 public:
  // Significant digits kept by add, subtract, multiply and divide.
  static constexpr int kPrecision = 20;

  // Zero (positive).
  Decimal() = default;

  // Reads `[+-]?(digits[.digits] | .digits)([eE][+-]?digits)?` exactly; nothing for anything
  // else, including exponents beyond +-1e9 (a number that size is never a price).
  [[nodiscard]] static std::optional<Decimal> fromText(std::string_view text);
  [[nodiscard]] static Decimal fromInteger(std::int64_t value);

  [[nodiscard]] Decimal operator+(const Decimal& other) const;
  [[nodiscard]] Decimal operator-(const Decimal& other) const;
  [[nodiscard]] Decimal operator*(const Decimal& other) const;
  // Throws std::domain_error on a zero divisor: callers check before dividing.
  [[nodiscard]] Decimal operator/(const Decimal& other) const;

  // Largest whole number not above the value (exact, no precision limit).
  [[nodiscard]] Decimal floor() const;
  [[nodiscard]] Decimal abs() const;
  [[nodiscard]] Decimal negated() const;
  // Half-up to 2 fraction digits (exact, no precision limit); a negative zero keeps its sign.
  [[nodiscard]] Decimal roundToCents() const;

  [[nodiscard]] bool isZero() const noexcept;
  // True for values below zero; a negative zero is not negative.
  [[nodiscard]] bool isNegative() const noexcept { return negative_ && !isZero(); }
  // -1, 0 or 1.
  [[nodiscard]] int sign() const noexcept;

  // The money text: exactly 2 fraction digits, half-up, plain positional notation. A negative
  // amount that rounds to zero keeps its "-" (-0.001 gives -0.00); a negative zero does not.
  [[nodiscard]] std::string toMoneyText() const;
  // The exact value in plain positional notation, for diagnostics and tests.
  [[nodiscard]] std::string toPlainText() const;
  // Nearest binary double: for display and sorting only.
  [[nodiscard]] double toDouble() const;

  // Numeric comparison; 0 and -0 are equal.
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

 private:
  // value = (negative_ ? -1 : 1) * coefficient * 10^exponent_. The coefficient lives in small_
  // while it fits in 64 bits (no allocation on the hot parse path) and in the shared, never
  // mutated big_ otherwise, so copies stay cheap and thread-safe.
  bool negative_ = false;
  std::int64_t exponent_ = 0;
  std::uint64_t small_ = 0;
  std::shared_ptr<const BigCoefficient> big_;

  friend class DecimalBuilder;
};

// Smallest and largest of a non-empty list (the first of equal values); nothing when empty.
[[nodiscard]] std::optional<Decimal> minOf(std::span<const Decimal> values);
[[nodiscard]] std::optional<Decimal> maxOf(std::span<const Decimal> values);

}  // namespace ozlyn
