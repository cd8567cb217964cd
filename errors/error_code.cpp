#include "errors/error_code.h"

#include <array>

namespace ozlyn {
namespace {

struct CodeText {
  std::string_view name;
  std::string_view meaning;
};

constexpr std::array kCodeTexts{
#define OZLYN_ERROR_CODE_TEXT(name, meaning) CodeText{#name, meaning},
    OZLYN_ERROR_CODES(OZLYN_ERROR_CODE_TEXT)
#undef OZLYN_ERROR_CODE_TEXT
};

}  // namespace

std::string_view errorCodeName(ErrorCode code) noexcept {
  return kCodeTexts[static_cast<std::size_t>(code)].name;
}

std::optional<ErrorCode> errorCodeNamed(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kCodeTexts.size(); ++i) {
    if (kCodeTexts[i].name == name) return static_cast<ErrorCode>(i);
  }
  return std::nullopt;
}

std::string_view errorCodeMeaning(ErrorCode code) noexcept {
  return kCodeTexts[static_cast<std::size_t>(code)].meaning;
}

}  // namespace ozlyn
