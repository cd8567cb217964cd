#include "state/count_words.h"

namespace ozlyn {

std::string countNoun(std::int64_t count, std::string_view singular, std::string_view plural) {
  std::string text = std::to_string(count);
  text += ' ';
  text += nounFor(count, singular, plural);
  return text;
}

}  // namespace ozlyn
