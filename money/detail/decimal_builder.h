// Construction of decimals from their parts, shared by the decimal's own arithmetic and by the
// price reader's fast path. Internal to money/; callers use Decimal and money.h.
#pragma once

#include <cstdint>
#include <string_view>

#include <gmpxx.h>

#include "money/decimal.h"

namespace ozlyn {

struct BigCoefficient {
  mpz_class value;
};

class DecimalBuilder {
 public:
  // Coefficients that fit in 64 bits stay unallocated; larger ones move to a shared mpz.
  [[nodiscard]] static Decimal fromParts(bool negative, std::uint64_t coefficient,
                                         std::int64_t exponent);
  [[nodiscard]] static Decimal fromParts(bool negative, mpz_class coefficient,
                                         std::int64_t exponent);
  // integerDigits and fractionDigits hold ASCII digits only; the value is
  // (integerDigits.fractionDigits) * 10^exponent, every digit kept.
  [[nodiscard]] static Decimal fromDigits(bool negative, std::string_view integerDigits,
                                          std::string_view fractionDigits, std::int64_t exponent);

  [[nodiscard]] static mpz_class coefficient(const Decimal& value);
  [[nodiscard]] static bool isSmall(const Decimal& value) noexcept { return !value.big_; }
  [[nodiscard]] static std::uint64_t smallCoefficient(const Decimal& value) noexcept {
    return value.small_;
  }
  [[nodiscard]] static std::int64_t exponent(const Decimal& value) noexcept {
    return value.exponent_;
  }
  [[nodiscard]] static bool signBit(const Decimal& value) noexcept { return value.negative_; }
};

}  // namespace ozlyn
