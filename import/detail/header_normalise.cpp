// normaliseHeader: the one comparison form for headers and status words, lower-cased as the
// interface lower-cases text (state/lower_case.h).
#include "import/detail/text.h"
#include "import/import.h"
#include "state/lower_case.h"

namespace ozlyn {
namespace {

bool isRemovedPunctuation(char c) noexcept {
  switch (c) {
    case '_':
    case '-':
    case ':':
    case '.':
    case '/':
    case '(':
    case ')':
    case '[':
    case ']':
    case '*':  // Seller Hub's templates mark a required column "*Title"
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string normaliseHeader(std::string_view header) {
  const std::string lower = lowerCase(header);
  std::string out;
  out.reserve(lower.size());
  std::string_view rest = lower;
  while (!rest.empty()) {
    if (const std::size_t space = import_detail::leadingSpaceLength(rest.substr(0, 3)); space > 0) {
      rest.remove_prefix(space);
      continue;
    }
    if (!isRemovedPunctuation(rest.front())) out.push_back(rest.front());
    rest.remove_prefix(1);
  }
  return out;
}

}  // namespace ozlyn
