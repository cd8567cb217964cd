// Text: both storage forms (in the object up to 7 bytes, a shared block beyond), copies and
// moves keeping the text, and the comparisons records rely on.
#include "state/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace ozlyn {
namespace {

TEST(Text, KeepsEveryLengthAcrossTheInlineLimit) {
  for (const std::string& text :
       {std::string(), std::string("a"), std::string("USD"), std::string("1234567"),
        std::string("12345678"), std::string("Apple iPhone 13 Pro 256GB"),
        std::string("nul\0inside", 10), std::string(100000, 'x')}) {
    const Text made(text);
    EXPECT_EQ(made.view(), text);
    EXPECT_EQ(made.size(), text.size());
    EXPECT_EQ(made.empty(), text.empty());
    const Text copied = made;  // NOLINT: the copy is what is tested
    EXPECT_EQ(copied.view(), text);
    Text moved = Text(text);
    const Text target = std::move(moved);
    EXPECT_EQ(target.view(), text);
    EXPECT_TRUE(moved.empty());  // NOLINT: a moved-from text is the empty text
  }
}

TEST(Text, CopiesShareLongTextsAndOutliveTheOriginal) {
  Text copy;
  {
    const Text original(std::string(64, 'q'));
    copy = original;
    EXPECT_TRUE(copy.sharesStorageWith(original));
    EXPECT_FALSE(copy.sharesStorageWith(Text(std::string(64, 'q'))));  // equal, built apart
  }
  EXPECT_EQ(copy.view(), std::string(64, 'q'));
  Text& self = copy;
  copy = self;  // self-assignment keeps the text
  EXPECT_EQ(copy.view(), std::string(64, 'q'));
}

TEST(Text, ComparesWithTextsAndStrings) {
  const Text longer("Graphite Unlocked");
  EXPECT_EQ(longer, Text("Graphite Unlocked"));
  EXPECT_EQ(longer, "Graphite Unlocked");
  EXPECT_EQ(longer, std::string("Graphite Unlocked"));
  EXPECT_NE(longer, Text("Graphite Unlocke"));
  EXPECT_NE(Text("abc"), Text("abd"));
  EXPECT_NE(Text(), Text("a"));
  EXPECT_LT(Text("abc"), Text("abd"));
  EXPECT_LT(Text("abcdefgh1"), Text("abcdefgh2"));
  EXPECT_TRUE(longer.starts_with("Graph"));
  const std::unordered_set<Text> set{Text("a"), Text("a"), Text(std::string(20, 'z'))};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Text, SharedCopiesSurviveConcurrentCopyingAndRelease) {
  const Text shared(std::string(40, 's'));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        const Text copy = shared;
        if (copy.size() != 40) std::abort();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared.view(), std::string(40, 's'));
}

}  // namespace
}  // namespace ozlyn
