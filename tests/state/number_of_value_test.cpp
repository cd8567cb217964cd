// numberOfValue reads texts the same whatever the process locale: the desktop host sets the
// locale from the environment, and a decimal-comma locale must not turn "2.5" into NaN.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "state/listing_fields.h"

namespace ozlyn {
namespace {

// Sets the first decimal-comma locale this system has for LC_NUMERIC; restores on exit.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) {
        active_ = true;
        return;
      }
    }
  }
  ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
  [[nodiscard]] bool active() const { return active_; }

 private:
  std::string before_;
  bool active_ = false;
};

// Ordinary notation only, with a point as the decimal separator whatever the process locale.
TEST(NumberOfValue, ReadsOrdinaryNotationWithAPointInEveryLocale) {
  const DecimalCommaLocale locale;
  // Without such a locale (none installed) the same cases still check the reader directly.
  if (locale.active()) {
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  }
  const struct {
    const char* text;
    double number;
  } cases[] = {{"2.5", 2.5},  {" -0.125 ", -0.125}, {"1.5e3", 1500}, {"2,5", NAN},
               {"", 0},       {" 12 ", 12},         {"1e2", 100},    {"-3.5", -3.5},
               {"0x10", NAN}, {"inf", NAN},         {"12abc", NAN}};
  for (const auto& c : cases) {
    const double read = numberOfValue(JsonValue(c.text));
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(read)) << c.text;
    } else {
      EXPECT_EQ(read, c.number) << c.text;
    }
  }
}

}  // namespace
}  // namespace ozlyn
