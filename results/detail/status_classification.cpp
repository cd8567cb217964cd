// classifyStatus: a report's status text to success, rejected, attention or warning. The words
// are looked for in the normalised text, so "Needs Review" and "needs_review" read alike; words
// that settle staged changes (success, acceptance) are then checked against the text's own
// words, so a negated or embedded one ("Unsuccessful", "Not OK", "Broken") settles nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "import/import.h"
#include "results/results.h"

namespace ozlyn {
namespace {

constexpr std::array<std::string_view, 7> kSuccessWords{
    "success", "succeeded", "completed", "updated", "processed", "ok", "done"};
constexpr std::array<std::string_view, 7> kRejectedWords{"rejected", "failed",  "failure", "error",
                                                         "deleted",  "removed", "invalid"};
constexpr std::array<std::string_view, 5> kAttentionWords{"attention", "review", "flagged", "needs",
                                                          "required"};
constexpr std::array<std::string_view, 4> kWarningWords{"warning", "warn", "partial", "accepted"};

// Words that turn the next word or two into their opposite ("not processed", "no success").
constexpr std::array<std::string_view, 13> kNegations{"not",    "no",   "never", "non",  "un",
                                                      "cannot", "didn", "didnt", "wasn", "wasnt",
                                                      "isn",    "isnt", "couldn"};
// Prefixes inside a word that do the same ("unsuccessful", "notprocessed").
constexpr std::array<std::string_view, 3> kNegatingPrefixes{"un", "non", "not"};
// Short words that occur inside unrelated ones ("broken", "abandoned"): whole words only.
constexpr std::array<std::string_view, 3> kWholeWordsOnly{"ok", "okay", "done"};

template <std::size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& words) {
  for (const std::string_view word : words) {
    if (text.find(word) != std::string_view::npos) return true;
  }
  return false;
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& words) {
  for (const std::string_view word : words) {
    if (text == word) return true;
  }
  return false;
}

template <std::size_t N>
bool endsWithAny(std::string_view text, const std::array<std::string_view, N>& endings) {
  for (const std::string_view ending : endings) {
    if (text.ends_with(ending)) return true;
  }
  return false;
}

struct Word {
  std::string text;  // ASCII letters lower-cased
  int clause = 0;    // words of one clause share a number; punctuation starts the next
};

bool isWordByte(unsigned char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

bool endsClause(char c) noexcept {
  switch (c) {
    case ',':
    case ';':
    case '.':
    case '!':
    case '?':
    case '|':
    case '\n':
    case '\r':
      return true;
    default:
      return false;
  }
}

std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  int clause = 0;
  bool inWord = false;
  for (const char c : text) {
    if (!isWordByte(static_cast<unsigned char>(c))) {
      inWord = false;
      if (endsClause(c)) ++clause;
      continue;
    }
    if (!inWord) words.push_back({{}, clause});
    inWord = true;
    words.back().text.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return words;
}

// How the text's own words use a group of words that settles changes.
struct WordUse {
  bool plain = false;    // at least once as itself
  bool negated = false;  // at least once negated
};

bool negatedByEarlierWord(const std::vector<Word>& words, std::size_t index) {
  for (std::size_t back = 1; back <= 2 && back <= index; ++back) {
    const Word& earlier = words[index - back];
    if (earlier.clause != words[index].clause) return false;
    if (isOneOf(earlier.text, kNegations)) return true;
  }
  return false;
}

template <std::size_t N>
WordUse useOf(const std::vector<Word>& words, const std::array<std::string_view, N>& group) {
  WordUse use;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i].text;
    for (const std::string_view term : group) {
      const std::size_t at = word.find(term);
      if (at == std::string_view::npos) continue;
      const bool wholeWordOnly = isOneOf(term, kWholeWordsOnly);
      if (wholeWordOnly && !isOneOf(word, kWholeWordsOnly)) continue;
      const bool negated = negatedByEarlierWord(words, i) ||
                           (!wholeWordOnly && endsWithAny(word.substr(0, at), kNegatingPrefixes));
      (negated ? use.negated : use.plain) = true;
    }
  }
  return use;
}

}  // namespace

std::optional<ResultStatus> classifyStatus(std::string_view text) {
  const std::string normalised = normaliseHeader(text);
  if (normalised.empty()) return std::nullopt;
  if (containsAny(normalised, kSuccessWords)) {
    const WordUse use = useOf(wordsOf(text), kSuccessWords);
    if (use.negated) return ResultStatus::rejected;
    if (use.plain) return ResultStatus::success;
  }
  if (containsAny(normalised, kRejectedWords)) return ResultStatus::rejected;
  if (containsAny(normalised, kAttentionWords)) return ResultStatus::attention;
  if (containsAny(normalised, kWarningWords)) {
    const WordUse use = useOf(wordsOf(text), kWarningWords);
    if (use.negated) return ResultStatus::rejected;
    if (use.plain) return ResultStatus::warning;
  }
  return std::nullopt;
}

}  // namespace ozlyn
