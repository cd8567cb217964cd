// Integer helpers for the decimal's coefficients: powers of ten, exact digit counts and the
// half-up division that every rounding step uses. Internal to money/.
#pragma once

#include <cstdint>

#include <gmpxx.h>

namespace ozlyn::detail {

[[nodiscard]] mpz_class powerOfTen(std::uint64_t exponent);
// Number of decimal digits of a non-negative value; 0 has one digit.
[[nodiscard]] std::uint64_t digitCount(const mpz_class& value);
[[nodiscard]] int digitCount(std::uint64_t value) noexcept;
// magnitude / 10^places rounded half-up; magnitude must be non-negative.
[[nodiscard]] mpz_class dropDigitsHalfUp(const mpz_class& magnitude, std::uint64_t places);

}  // namespace ozlyn::detail
