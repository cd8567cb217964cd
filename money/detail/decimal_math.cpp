// Integer helpers for the decimal's coefficients (see decimal_math.h).
#include "money/detail/decimal_math.h"

namespace ozlyn::detail {

mpz_class powerOfTen(std::uint64_t exponent) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
  return result;
}

std::uint64_t digitCount(const mpz_class& value) {
  if (value == 0) return 1;
  // mpz_sizeinbase may overshoot by one for base 10.
  const std::uint64_t estimate = mpz_sizeinbase(value.get_mpz_t(), 10);
  return value < powerOfTen(estimate - 1) ? estimate - 1 : estimate;
}

int digitCount(std::uint64_t value) noexcept {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

mpz_class dropDigitsHalfUp(const mpz_class& magnitude, std::uint64_t places) {
  if (places == 0) return magnitude;
  // Beyond its own length the value is below half a unit of the kept position.
  if (places > digitCount(magnitude)) return 0;
  const mpz_class divisor = powerOfTen(places);
  mpz_class quotient;
  mpz_class remainder;
  mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), magnitude.get_mpz_t(),
              divisor.get_mpz_t());
  if (2 * remainder >= divisor) ++quotient;
  return quotient;
}

}  // namespace ozlyn::detail
