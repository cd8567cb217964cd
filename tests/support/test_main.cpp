// The main() of every test executable. It is built once, in ozlyn_test_main, and carries the
// tests' precompiled header, which every test executable reuses (tests/CMakeLists.txt).
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
