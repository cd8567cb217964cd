// Arithmetic, rounding and comparison of the exact decimal (see decimal.h). Text in and out is
// in decimal_text.cpp; the rounding context (20 digits, half-up) is fixed here.
#include "money/decimal.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "money/detail/decimal_builder.h"
#include "money/detail/decimal_math.h"

namespace ozlyn {
namespace {

using detail::digitCount;
using detail::dropDigitsHalfUp;
using detail::powerOfTen;

// Rounds the magnitude to the context's precision, moving the exponent to match.
Decimal rounded(bool negative, mpz_class magnitude, std::int64_t exponent) {
  // Example: a 22-digit magnitude has 2 extra digits, so two low digits are dropped and the
  // exponent rises by 2, keeping the value's scale.
  const std::uint64_t digits = digitCount(magnitude);
  if (digits > static_cast<std::uint64_t>(Decimal::kPrecision)) {
    const std::uint64_t extra = digits - Decimal::kPrecision;
    magnitude = dropDigitsHalfUp(magnitude, extra);
    exponent += static_cast<std::int64_t>(extra);
  }
  return DecimalBuilder::fromParts(negative, std::move(magnitude), exponent);
}

std::int64_t topDigitPosition(const Decimal& value) {
  const std::uint64_t digits = DecimalBuilder::isSmall(value)
                                   ? digitCount(DecimalBuilder::smallCoefficient(value))
                                   : digitCount(DecimalBuilder::coefficient(value));
  // The power of ten of the leading digit. Example: 12.5 is 125 × 10^-1, with 3 digits, so -1 + 3
  // - 1 = 1, the tens place.
  return DecimalBuilder::exponent(value) + static_cast<std::int64_t>(digits) - 1;
}

struct Term {
  bool negative;
  mpz_class magnitude;
  std::int64_t exponent;
};

Term termOf(const Decimal& value, bool flipSign) {
  // The sign bit is XORed with flipSign, which is how subtraction negates the second operand.
  return {DecimalBuilder::signBit(value) != flipSign, DecimalBuilder::coefficient(value),
          DecimalBuilder::exponent(value)};
}

// a + b rounded once. An addend entirely below the rounding position is replaced by a single
// digit just under it, which rounds the same way and keeps texts like 0.000…001 (a million
// zeros) from turning into a million-digit alignment.
Decimal addTerms(Term a, Term b, const Decimal& aValue, const Decimal& bValue) {
  // Two zeros give a negative zero only when both are negative, at the smaller exponent: -0 + -0
  // is -0, while 0 + -0 is 0.
  if (a.magnitude == 0 && b.magnitude == 0) {
    return DecimalBuilder::fromParts(a.negative && b.negative, std::uint64_t{0},
                                     std::min(a.exponent, b.exponent));
  }
  // The zero's exponent is ignored, and the other addend is only rounded.
  if (a.magnitude == 0) return rounded(b.negative, std::move(b.magnitude), b.exponent);
  if (b.magnitude == 0) return rounded(a.negative, std::move(a.magnitude), a.exponent);

  const std::int64_t topA = topDigitPosition(aValue);
  const std::int64_t topB = topDigitPosition(bValue);
  Term& high = topA >= topB ? a : b;
  Term& low = topA >= topB ? b : a;
  const std::int64_t lowTop = std::min(topA, topB);
  const std::int64_t guard =
      std::min(high.exponent, std::max(topA, topB) - (Decimal::kPrecision + 2));
  if (lowTop < guard - 1) {
    low.magnitude = 1;
    low.exponent = guard - 2;
  }

  // Align on the smaller exponent. Example: 1.5 + 2 is 15e-1 + 2e0; at exponent -1 that is 15 + 20
  // = 35, giving 3.5.
  const std::int64_t exponent = std::min(a.exponent, b.exponent);
  mpz_class sa = a.magnitude * powerOfTen(static_cast<std::uint64_t>(a.exponent - exponent));
  mpz_class sb = b.magnitude * powerOfTen(static_cast<std::uint64_t>(b.exponent - exponent));
  if (a.negative) sa = -sa;
  if (b.negative) sb = -sb;
  mpz_class sum = sa + sb;
  // The sign comes from the signed sum, so exact cancellation gives a positive zero.
  const bool negative = sum < 0;
  if (negative) sum = -sum;
  return rounded(negative, std::move(sum), exponent);
}

// coefficient × 10^places, when that fits in 64 bits.
std::optional<std::uint64_t> scaledUp(std::uint64_t coefficient, std::int64_t places) {
  std::uint64_t scaled = coefficient;
  // places is never negative here because the exponent is the smaller one. Each place is one
  // multiply by 10, and the first overflow gives up.
  for (std::int64_t i = 0; i < places; ++i) {
    if (__builtin_mul_overflow(scaled, std::uint64_t{10}, &scaled)) return std::nullopt;
  }
  return scaled;
}

// a ± b without mpz when both coefficients and the exact result fit in 64 bits: such a result
// has at most 20 digits, so the context's rounding leaves it as it is. Zero operands take the
// general path, which decides the sign and exponent of the result.
std::optional<Decimal> smallSum(const Decimal& a, const Decimal& b, bool negateB) {
  // A large coefficient or a zero operand falls back to addTerms.
  if (!DecimalBuilder::isSmall(a) || !DecimalBuilder::isSmall(b) || a.isZero() || b.isZero())
    return std::nullopt;
  // Example: 1.50 - 1.5 aligns at exponent -2 as 150 and 150.
  const std::int64_t exponent = std::min(DecimalBuilder::exponent(a), DecimalBuilder::exponent(b));
  const std::optional<std::uint64_t> sa =
      scaledUp(DecimalBuilder::smallCoefficient(a), DecimalBuilder::exponent(a) - exponent);
  const std::optional<std::uint64_t> sb =
      scaledUp(DecimalBuilder::smallCoefficient(b), DecimalBuilder::exponent(b) - exponent);
  if (!sa || !sb) return std::nullopt;
  const bool negativeA = DecimalBuilder::signBit(a);
  const bool negativeB = DecimalBuilder::signBit(b) != negateB;
  if (negativeA == negativeB) {
    std::uint64_t sum = 0;
    if (__builtin_add_overflow(*sa, *sb, &sum)) return std::nullopt;
    return DecimalBuilder::fromParts(negativeA, sum, exponent);
  }
  // Equal magnitudes with opposite signs give a positive zero at the smaller exponent, so 1.50 -
  // 1.5 is 0.00.
  if (*sa == *sb) return DecimalBuilder::fromParts(false, std::uint64_t{0}, exponent);
  // The larger magnitude keeps its sign and the smaller is subtracted from it.
  return *sa > *sb ? DecimalBuilder::fromParts(negativeA, *sa - *sb, exponent)
                   : DecimalBuilder::fromParts(negativeB, *sb - *sa, exponent);
}

}  // namespace

Decimal DecimalBuilder::fromParts(bool negative, std::uint64_t coefficient, std::int64_t exponent) {
  Decimal value;
  value.negative_ = negative;
  value.small_ = coefficient;
  // big_ stays empty, so the 64-bit coefficient is the value.
  value.exponent_ = exponent;
  return value;
}

Decimal DecimalBuilder::fromParts(bool negative, mpz_class coefficient, std::int64_t exponent) {
  // Any coefficient that fits in 64 bits is stored in small_, never in big_. isZero relies on this
  // by testing only small_, and so do the small fast paths.
  if (mpz_sizeinbase(coefficient.get_mpz_t(), 2) <= 64) {
    std::uint64_t small = 0;
    // One least-significant-first 64-bit word. For zero, mpz_export writes no words, so small
    // keeps its 0.
    mpz_export(&small, nullptr, -1, sizeof small, 0, 0, coefficient.get_mpz_t());
    return fromParts(negative, small, exponent);
  }
  Decimal value;
  value.negative_ = negative;
  // The coefficient is immutable once shared, so copies of the Decimal share it.
  value.big_ = std::make_shared<const BigCoefficient>(BigCoefficient{std::move(coefficient)});
  value.exponent_ = exponent;
  return value;
}

mpz_class DecimalBuilder::coefficient(const Decimal& value) {
  if (value.big_) return value.big_->value;
  // mpz_import rather than mpz_set_ui: unsigned long is 32 bits on some targets.
  mpz_class result;
  // The 64-bit coefficient is imported as a single word in native endianness.
  mpz_import(result.get_mpz_t(), 1, -1, sizeof value.small_, 0, 0, &value.small_);
  return result;
}

Decimal Decimal::fromInteger(std::int64_t value) {
  const bool negative = value < 0;
  // Negate in unsigned arithmetic so INT64_MIN does not overflow.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  // Example: INT64_MIN gives a magnitude of 2^63 with exponent 0.
  return DecimalBuilder::fromParts(negative, magnitude, 0);
}

Decimal Decimal::operator+(const Decimal& other) const {
  // The 64-bit path is tried first; its nullopt means addTerms takes over.
  if (std::optional<Decimal> sum = smallSum(*this, other, false)) return std::move(*sum);
  return addTerms(termOf(*this, false), termOf(other, false), *this, other);
}

Decimal Decimal::operator-(const Decimal& other) const {
  if (std::optional<Decimal> difference = smallSum(*this, other, true))
    return std::move(*difference);
  // termOf flips the second operand's sign, so subtraction reuses addition.
  return addTerms(termOf(*this, false), termOf(other, true), *this, other);
}

Decimal Decimal::operator*(const Decimal& other) const {
  // A product that fits in 64 bits has at most 20 digits: exact, and left as it is by rounding.
  std::uint64_t product = 0;
  // The signs are XORed and the exponents add. Example: 1.25 × 0.4 is 125e-2 × 4e-1 = 500e-3.
  if (!big_ && !other.big_ && !__builtin_mul_overflow(small_, other.small_, &product))
    return DecimalBuilder::fromParts(negative_ != other.negative_, product,
                                     exponent_ + other.exponent_);
  // An overflowing product is formed exactly in mpz and then cut to kPrecision digits.
  return rounded(negative_ != other.negative_,
                 DecimalBuilder::coefficient(*this) * DecimalBuilder::coefficient(other),
                 exponent_ + other.exponent_);
}

Decimal Decimal::operator/(const Decimal& other) const {
  if (other.isZero()) throw std::domain_error("decimal division by zero");
  const bool negative = negative_ != other.negative_;
  // A zero dividend keeps its exponent and takes the XORed sign, so 0 / -5 is a negative zero,
  // which isNegative does not count as negative.
  if (isZero()) return DecimalBuilder::fromParts(negative, std::uint64_t{0}, exponent_);

  const mpz_class dividend = DecimalBuilder::coefficient(*this);
  const mpz_class divisor = DecimalBuilder::coefficient(other);
  // Scale so that the integer quotient has exactly kPrecision digits, then round on the
  // remainder: exact half-up whatever the operands' lengths.
  std::int64_t shift = kPrecision + static_cast<std::int64_t>(digitCount(divisor)) -
                       static_cast<std::int64_t>(digitCount(dividend));
  for (;;) {
    mpz_class numerator = dividend;
    mpz_class denominator = divisor;
    if (shift >= 0) {
      numerator *= powerOfTen(static_cast<std::uint64_t>(shift));
    } else {
      denominator *= powerOfTen(static_cast<std::uint64_t>(-shift));
    }
    mpz_class quotient;
    mpz_class remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(),
                denominator.get_mpz_t());
    // The estimate overshoots by one digit when the dividend's leading digits are not below the
    // divisor's. Example: 9/3 at shift 20 gives 3 × 10^20 (21 digits), so the loop retries at 19.
    if (digitCount(quotient) > static_cast<std::uint64_t>(kPrecision)) {
      --shift;
      continue;
    }
    // Rounds up when the remainder is at least half the denominator. Example: 2/3 ends in 7.
    if (2 * remainder >= denominator) ++quotient;
    // The shift that scaled the numerator, or the negative shift that scaled the denominator, is
    // taken back out of the exponent.
    return DecimalBuilder::fromParts(negative, std::move(quotient),
                                     exponent_ - other.exponent_ - shift);
  }
}

Decimal Decimal::floor() const {
  // An exponent of zero or more is already a whole number.
  if (exponent_ >= 0) return *this;
  const mpz_class magnitude = DecimalBuilder::coefficient(*this);
  const std::uint64_t places = static_cast<std::uint64_t>(-exponent_);
  mpz_class whole;
  bool hasFraction;
  // When there are more fraction places than digits, the magnitude is below 1. This avoids
  // building 10^places for something like 5e-1000000.
  if (places > digitCount(magnitude)) {
    whole = 0;
    hasFraction = magnitude != 0;
  } else {
    mpz_class remainder;
    const mpz_class divisor = powerOfTen(places);
    mpz_tdiv_qr(whole.get_mpz_t(), remainder.get_mpz_t(), magnitude.get_mpz_t(),
                divisor.get_mpz_t());
    hasFraction = remainder != 0;
  }
  // Negative values with a fraction move away from zero: -2.5 gives whole 2, then 3, and so -3,
  // while 2.5 gives 2.
  if (negative_ && hasFraction) ++whole;
  return DecimalBuilder::fromParts(negative_, std::move(whole), 0);
}

Decimal Decimal::abs() const {
  // Only the flag changes; the coefficient, including a shared big_, is reused.
  Decimal copy = *this;
  copy.negative_ = false;
  return copy;
}

Decimal Decimal::negated() const {
  Decimal copy = *this;
  copy.negative_ = !negative_;
  return copy;
}

Decimal Decimal::roundToCents() const {
  // An exponent of -2 or above is returned as is, so 5 keeps exponent 0 rather than becoming
  // 500e-2.
  if (exponent_ >= -2) return *this;
  const std::uint64_t places = static_cast<std::uint64_t>(-2 - exponent_);
  // With fewer than 19 places the divisor is at most 10^18, so both it and twice the remainder fit
  // in 64 bits. Example: 1.235 is 1235e-3, giving places 1, quotient 123 and remainder 5. Since 2
  // × 5 ≥ 10, the quotient becomes 124, which is 1.24.
  if (!big_ && places < 19) {
    std::uint64_t divisor = 1;
    for (std::uint64_t i = 0; i < places; ++i) divisor *= 10;
    std::uint64_t quotient = small_ / divisor;
    if (2 * (small_ % divisor) >= divisor) ++quotient;
    return DecimalBuilder::fromParts(negative_, quotient, -2);
  }
  return DecimalBuilder::fromParts(
      negative_, dropDigitsHalfUp(DecimalBuilder::coefficient(*this), places), -2);
}

bool Decimal::isZero() const noexcept {
  // Zero is never stored in big_, because fromParts moves any coefficient that fits into small_.
  return !big_ && small_ == 0;
}

int Decimal::sign() const noexcept {
  if (isZero()) return 0;
  return negative_ ? -1 : 1;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  const int signA = a.sign();
  const int signB = b.sign();
  if (signA != signB) return signA <=> signB;
  // Equal signs of zero mean both are zero, whatever their exponents or sign bits.
  if (signA == 0) return std::strong_ordering::equal;

  // Same sign, both non-zero: compare magnitudes, then flip for negatives.
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (!a.big_ && !b.big_ && a.exponent_ == b.exponent_) {
    // At the same exponent the coefficients compare directly.
    magnitude = a.small_ <=> b.small_;
  } else {
    const std::int64_t topA = topDigitPosition(a);
    const std::int64_t topB = topDigitPosition(b);
    if (topA != topB) {
      // For non-zero values, a higher leading-digit position means a larger magnitude. Example:
      // 9.99 (top 0) is less than 10 (top 1).
      magnitude = topA <=> topB;
    } else {
      // The leading digits share a position here, so aligning on the smaller exponent scales only
      // by the difference in digit counts.
      const std::int64_t exponent = std::min(a.exponent_, b.exponent_);
      const mpz_class scaledA = DecimalBuilder::coefficient(a) *
                                powerOfTen(static_cast<std::uint64_t>(a.exponent_ - exponent));
      const mpz_class scaledB = DecimalBuilder::coefficient(b) *
                                powerOfTen(static_cast<std::uint64_t>(b.exponent_ - exponent));
      const int order = cmp(scaledA, scaledB);
      magnitude = order < 0   ? std::strong_ordering::less
                  : order > 0 ? std::strong_ordering::greater
                              : std::strong_ordering::equal;
    }
  }
  if (signA > 0) return magnitude;
  // Negatives reverse the magnitude order: for -3 and -2 the magnitude is greater, so the result
  // is less.
  return 0 <=> magnitude;
}

std::optional<Decimal> minOf(std::span<const Decimal> values) {
  if (values.empty()) return std::nullopt;
  const Decimal* best = &values.front();
  for (const Decimal& value : values) {
    // The strict comparison keeps the earliest of equal values.
    if (value < *best) best = &value;
  }
  return *best;
}

std::optional<Decimal> maxOf(std::span<const Decimal> values) {
  if (values.empty()) return std::nullopt;
  const Decimal* best = &values.front();
  for (const Decimal& value : values) {
    // The strict comparison keeps the earliest of equal values.
    if (value > *best) best = &value;
  }
  return *best;
}

}  // namespace ozlyn
