// Death tests for the assert() checks that guard the core's invariants. The everyday build keeps
// the checks (OZLYN_ASSERTIONS=ON); a build without them skips these tests rather than run the
// broken call, whose behaviour would then be undefined.
#pragma once

#include <gtest/gtest.h>

#ifdef NDEBUG
#define OZLYN_SKIP_WITHOUT_ASSERTIONS() GTEST_SKIP() << "assert() is compiled out in this build"
#else
#define OZLYN_SKIP_WITHOUT_ASSERTIONS() static_cast<void>(0)
#endif
