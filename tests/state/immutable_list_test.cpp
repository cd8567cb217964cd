// ImmutableList against a std::vector doing the same: contents, sharing of untouched elements,
// storage identity and iteration, for lists built from a vector and for changed versions.
#include "state/immutable_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <ranges>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/assertion_death.h"

namespace ozlyn {
namespace {

using List = ImmutableList<std::string>;
constexpr std::size_t kBlock = List::kBlockSize;

std::vector<std::string> numbered(std::size_t count) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < count; ++i) items.push_back("item " + std::to_string(i));
  return items;
}

// How the list under test came to be: each gives the same elements in a different layout.
enum class Shape {
  fromVector,  // one vector as given
  appended,    // appended one by one onto an empty list
  patched,     // from a vector, then its first element replaced by the same text
};

List built(Shape shape, std::size_t count) {
  switch (shape) {
    case Shape::fromVector:
      return List(numbered(count));
    case Shape::appended: {
      List list;
      for (std::string& item : numbered(count)) list = list.withAppended(std::move(item));
      return list;
    }
    case Shape::patched: {
      const List list(numbered(count));
      return count == 0 ? list : list.withReplaced(0, "item 0");
    }
  }
  return {};
}

std::string shapeName(Shape shape) {
  switch (shape) {
    case Shape::fromVector:
      return "FromVector";
    case Shape::appended:
      return "Appended";
    case Shape::patched:
      return "Patched";
  }
  return "";
}

enum class Op { replace, insert, append, prepend, erase, truncate };

struct Edit {
  const char* name;
  Op op;
  std::size_t size;
  std::size_t index;  // element replaced, inserted before, erased, or the length kept
};

// The list's changed version and the vector's; `sourceOf(j)` is the index element j came from
// (none for the new element).
struct Edited {
  List list;
  std::vector<std::string> oracle;
  std::function<std::optional<std::size_t>(std::size_t)> sourceOf;
};

Edited applyEdit(const List& list, const Edit& edit) {
  std::vector<std::string> oracle = list.toVector();
  const std::size_t i = edit.index;
  const auto at = [&](std::size_t index) { return oracle.begin() + std::ptrdiff_t(index); };
  switch (edit.op) {
    case Op::replace:
      oracle[i] = "new";
      return {list.withReplaced(i, "new"), oracle,
              [i](std::size_t j) { return j == i ? std::nullopt : std::optional(j); }};
    case Op::insert:
      oracle.insert(at(i), "new");
      return {list.withInserted(i, "new"), oracle, [i](std::size_t j) {
                if (j == i) return std::optional<std::size_t>();
                return std::optional(j < i ? j : j - 1);
              }};
    case Op::append:
      oracle.push_back("new");
      return {list.withAppended("new"), oracle, [n = list.size()](std::size_t j) {
                return j == n ? std::nullopt : std::optional(j);
              }};
    case Op::prepend:
      oracle.insert(oracle.begin(), "new");
      return {list.withPrepended("new"), oracle,
              [](std::size_t j) { return j == 0 ? std::nullopt : std::optional(j - 1); }};
    case Op::erase:
      oracle.erase(at(i));
      return {list.withErased(i), oracle,
              [i](std::size_t j) { return std::optional(j < i ? j : j + 1); }};
    case Op::truncate:
      oracle.resize(std::min(i, oracle.size()));
      return {list.withTruncated(i), oracle, [](std::size_t j) { return std::optional(j); }};
  }
  return {};
}

// Where the edit happened in the source, for telling near elements from far ones.
std::size_t editPoint(const Edit& edit) {
  switch (edit.op) {
    case Op::append:
      return edit.size;
    case Op::prepend:
      return 0;
    default:
      return edit.index;
  }
}

void expectSameElements(const List& list, const std::vector<std::string>& oracle) {
  ASSERT_EQ(list.size(), oracle.size());
  EXPECT_EQ(list.empty(), oracle.empty());
  EXPECT_EQ(list.toVector(), oracle);
  for (std::size_t i = 0; i < oracle.size(); ++i) ASSERT_EQ(list[i], oracle[i]) << "index " << i;
  EXPECT_TRUE(std::equal(list.begin(), list.end(), oracle.begin(), oracle.end()));
  EXPECT_EQ(std::distance(list.begin(), list.end()), std::ptrdiff_t(oracle.size()));
  EXPECT_TRUE(std::equal(std::make_reverse_iterator(list.end()),
                         std::make_reverse_iterator(list.begin()), oracle.rbegin(), oracle.rend()));
}

struct EditCase {
  Shape shape;
  Edit edit;
};

class ImmutableListEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(ImmutableListEditTest, MatchesTheVectorAndSharesWhatItDidNotTouch) {
  const EditCase& c = GetParam();
  const List source = built(c.shape, c.edit.size);
  const std::vector<std::string> before = numbered(c.edit.size);
  ASSERT_NO_FATAL_FAILURE(expectSameElements(source, before));

  const Edited edited = applyEdit(source, c.edit);
  ASSERT_NO_FATAL_FAILURE(expectSameElements(edited.list, edited.oracle));
  EXPECT_NO_FATAL_FAILURE(expectSameElements(source, before)) << "the source changed";
  EXPECT_FALSE(edited.list.sharesStorageWith(source));
  EXPECT_NE(edited.list.storage(), source.storage());
  EXPECT_FALSE(edited.list == source);

  // Elements more than two blocks from the edit stay where they were.
  const std::size_t point = editPoint(c.edit);
  for (std::size_t j = 0; j < edited.list.size(); ++j) {
    const std::optional<std::size_t> from = edited.sourceOf(j);
    if (!from) continue;
    const std::size_t distance = *from > point ? *from - point : point - *from;
    if (distance <= 2 * kBlock) continue;
    ASSERT_EQ(&edited.list[j], &source[*from]) << "element " << j << " was copied";
  }
}

std::vector<Edit> edits() {
  return {
      {"OneReplace", Op::replace, 1, 0},
      {"OneErase", Op::erase, 1, 0},
      {"OneAppend", Op::append, 1, 0},
      {"OnePrepend", Op::prepend, 1, 0},
      {"BlockReplaceLast", Op::replace, kBlock, kBlock - 1},
      {"BlockAppendCrossesBoundary", Op::append, kBlock, 0},
      {"BlockPrependCrossesBoundary", Op::prepend, kBlock, 0},
      {"BlockEraseLast", Op::erase, kBlock, kBlock - 1},
      {"BlockInsertMiddle", Op::insert, kBlock, kBlock / 2},
      {"TwoBlocksReplaceFirstOfSecond", Op::replace, 2 * kBlock, kBlock},
      {"TwoBlocksReplaceLastOfFirst", Op::replace, 2 * kBlock, kBlock - 1},
      {"TwoBlocksInsertAtBoundary", Op::insert, 2 * kBlock, kBlock},
      {"PartialReplaceInLastBlock", Op::replace, 3 * kBlock + 5, 3 * kBlock + 2},
      {"PartialEraseLastOfBlock", Op::erase, 3 * kBlock + 5, 2 * kBlock - 1},
      {"PartialEraseVeryLast", Op::erase, 3 * kBlock + 5, 3 * kBlock + 4},
      {"PartialAppend", Op::append, 3 * kBlock + 5, 0},
      {"ManyReplaceMiddle", Op::replace, 1000, 500},
      {"ManyInsertMiddle", Op::insert, 1000, 500},
      {"ManyInsertAtEnd", Op::insert, 1000, 1000},
      {"ManyEraseFirst", Op::erase, 1000, 0},
      {"ManyEraseMiddle", Op::erase, 1000, 437},
      {"ManyPrepend", Op::prepend, 1000, 0},
      {"ManyTruncateInsideBlock", Op::truncate, 1000, 2 * kBlock + 7},
      {"ManyTruncateAtBoundary", Op::truncate, 1000, 2 * kBlock},
      {"ManyTruncateToNothing", Op::truncate, 1000, 0},
  };
}

std::vector<EditCase> editCases() {
  std::vector<EditCase> cases;
  for (const Shape shape : {Shape::fromVector, Shape::appended, Shape::patched}) {
    for (const Edit& edit : edits()) cases.push_back({shape, edit});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Edits, ImmutableListEditTest, testing::ValuesIn(editCases()),
                         [](const testing::TestParamInfo<EditCase>& info) {
                           return shapeName(info.param.shape) + info.param.edit.name;
                         });

TEST(ImmutableListTest, EmptyListHasNoElementsAndNoStorage) {
  const List empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_TRUE(empty.begin() == empty.end());
  EXPECT_EQ(empty.storage(), nullptr);
  EXPECT_TRUE(empty == List(std::vector<std::string>{}));
  EXPECT_TRUE(empty.toVector().empty());
  EXPECT_EQ(empty.withAppended("a").toVector(), std::vector<std::string>{"a"});
  EXPECT_EQ(empty.withPrepended("a").toVector(), std::vector<std::string>{"a"});
  EXPECT_TRUE(empty.withTruncated(3).empty());
}

TEST(ImmutableListTest, CopiesShareStorageAndUnchangedResultsAreTheListItself) {
  const List list(numbered(300));
  const List copy = list;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_TRUE(copy.sharesStorageWith(list));
  EXPECT_EQ(copy.storage(), list.storage());
  EXPECT_TRUE(
      list.withErasedWhere([](const std::string&) { return false; }).sharesStorageWith(list));
  EXPECT_TRUE(list.withTruncated(300).sharesStorageWith(list));
  EXPECT_TRUE(list.withTruncated(500).sharesStorageWith(list));
  EXPECT_FALSE(list.withTruncated(299).sharesStorageWith(list));
}

TEST(ImmutableListTest, EqualityComparesElementsWhateverTheLayout) {
  const std::size_t count = 5 * kBlock + 3;
  const List fromVector(numbered(count));
  const List appended = built(Shape::appended, count);
  const List revertedInsert = fromVector.withInserted(70, "x").withErased(70);
  EXPECT_FALSE(appended.sharesStorageWith(fromVector));
  EXPECT_TRUE(appended == fromVector);
  EXPECT_TRUE(revertedInsert == fromVector);
  EXPECT_FALSE(fromVector.withReplaced(count - 1, "other") == fromVector);
  EXPECT_FALSE(fromVector.withErased(count - 1) == fromVector);
}

struct DropCase {
  const char* name;
  std::size_t size;
  std::function<bool(std::size_t)> drops;  // by the element's number
};

class ImmutableListEraseWhereTest : public testing::TestWithParam<DropCase> {};

TEST_P(ImmutableListEraseWhereTest, KeepsWhatTheVectorKeeps) {
  const DropCase& c = GetParam();
  const auto numberOf = [](const std::string& item) { return std::stoul(item.substr(5)); };
  const auto drop = [&](const std::string& item) { return c.drops(numberOf(item)); };
  for (const Shape shape : {Shape::fromVector, Shape::appended, Shape::patched}) {
    SCOPED_TRACE(shapeName(shape));
    const List source = built(shape, c.size);
    std::vector<std::string> oracle = numbered(c.size);
    std::erase_if(oracle, drop);
    const List kept = source.withErasedWhere(drop);
    expectSameElements(kept, oracle);
    EXPECT_EQ(source.size(), c.size);
    EXPECT_EQ(kept.sharesStorageWith(source), oracle.size() == c.size);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ImmutableListEraseWhereTest,
    testing::Values(DropCase{"Nothing", 500, [](std::size_t) { return false; }},
                    DropCase{"Everything", 500, [](std::size_t) { return true; }},
                    DropCase{"OneInTheMiddle", 500, [](std::size_t n) { return n == 250; }},
                    DropCase{"EveryThird", 500, [](std::size_t n) { return n % 3 == 0; }},
                    DropCase{"AWholeBlock", 500,
                             [](std::size_t n) { return n >= kBlock && n < 2 * kBlock; }},
                    DropCase{"AllButOne", 500, [](std::size_t n) { return n != 77; }},
                    DropCase{"TheLastOfEachBlock", 500,
                             [](std::size_t n) { return n % kBlock == kBlock - 1; }}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST(ImmutableListTest, IteratorsWorkWithStandardAlgorithms) {
  std::vector<int> values(10 * kBlock + 9);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = int(i) * 2;
  // A layout of uneven blocks: inserts and erases spread over the list.
  ImmutableList<int> list(values);
  for (std::size_t i = 3; i < values.size(); i += 97)
    list = list.withErased(i).withInserted(i, 2 * int(i));
  static_assert(std::random_access_iterator<ImmutableList<int>::Iterator>);
  static_assert(std::ranges::random_access_range<ImmutableList<int>>);

  EXPECT_TRUE(std::ranges::equal(list, values));
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  const auto found = std::lower_bound(list.begin(), list.end(), 2 * 600);
  ASSERT_EQ(found - list.begin(), 600);
  EXPECT_EQ(*found, 1200);
  EXPECT_TRUE(std::find(list.begin(), list.end(), 7) == list.end());
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](int v) { return v % 4 == 0; }),
            std::ptrdiff_t((values.size() + 1) / 2));

  auto it = list.begin() + std::ptrdiff_t(kBlock - 1);
  EXPECT_EQ(*it, values[kBlock - 1]);
  EXPECT_EQ(*++it, values[kBlock]);
  EXPECT_EQ(*--it, values[kBlock - 1]);
  EXPECT_EQ(it[2 * kBlock], values[3 * kBlock - 1]);
  EXPECT_EQ(*(list.end() - 1), values.back());
  EXPECT_EQ(list.end() - list.begin(), std::ptrdiff_t(values.size()));
  EXPECT_TRUE(list.begin() < list.end());
}

// A long run of mixed changes, each checked against the vector, so block layouts that only
// arise after many edits (short blocks, absorbed neighbours) are covered too.
TEST(ImmutableListTest, ManyMixedChangesMatchTheVector) {
  std::mt19937 random(20261214);
  std::vector<std::string> oracle = numbered(3 * kBlock);
  List list(oracle);
  for (int step = 0; step < 3000; ++step) {
    const std::size_t size = oracle.size();
    const std::size_t i = size == 0 ? 0 : random() % size;
    const std::string value = "v" + std::to_string(step);
    const unsigned kind = size == 0 ? 50 : random() % 100;
    if (kind < 30) {
      list = list.withReplaced(i, value);
      oracle[i] = value;
    } else if (kind < 70) {
      list = list.withInserted(i, value);
      oracle.insert(oracle.begin() + std::ptrdiff_t(i), value);
    } else if (kind < 95) {
      list = list.withErased(i);
      oracle.erase(oracle.begin() + std::ptrdiff_t(i));
    } else {  // about one element in a hundred
      const std::string ending = value.substr(value.size() - 2);
      const auto drop = [&](const std::string& item) { return item.ends_with(ending); };
      list = list.withErasedWhere(drop);
      std::erase_if(oracle, drop);
    }
    ASSERT_EQ(list.size(), oracle.size()) << "step " << step;
    ASSERT_TRUE(std::ranges::equal(list, oracle)) << "step " << step;
  }
  for (std::size_t i = 0; i < oracle.size(); ++i) ASSERT_EQ(list[i], oracle[i]);
}

// An index past the end, on a list as given and on a changed version, stops at the check
// instead of reading or writing past a block.
struct MisuseCase {
  const char* name;
  std::function<void(const List&)> call;
  const char* message;
};

class ImmutableListDeathTest : public testing::TestWithParam<std::tuple<Shape, MisuseCase>> {};

TEST_P(ImmutableListDeathTest, AnIndexPastTheEndFailsTheCheck) {
  OZLYN_SKIP_WITHOUT_ASSERTIONS();
  const auto& [shape, misuse] = GetParam();
  const List list = built(shape, 2 * kBlock + 5);
  EXPECT_DEATH(misuse.call(list), misuse.message);
}

INSTANTIATE_TEST_SUITE_P(
    Misuses, ImmutableListDeathTest,
    testing::Combine(
        testing::Values(Shape::fromVector, Shape::patched),
        testing::Values(
            MisuseCase{"Read", [](const List& list) { (void)list[list.size()]; }, "past the end"},
            MisuseCase{"Replace",
                       [](const List& list) { (void)list.withReplaced(list.size(), "x"); },
                       "replacing past the end"},
            MisuseCase{"Insert",
                       [](const List& list) { (void)list.withInserted(list.size() + 1, "x"); },
                       "inserting past the end"},
            MisuseCase{"Erase", [](const List& list) { (void)list.withErased(list.size()); },
                       "erasing past the end"})),
    [](const testing::TestParamInfo<std::tuple<Shape, MisuseCase>>& info) {
      return shapeName(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace ozlyn
