// Crash tests of the real binary: in builds configured with BOUQUET_TEST_HOOKS (the default
// whenever the tests are built), the environment variable BOUQUET_KILL_AFTER=NAME:N kills the
// process with SIGKILL when the code reaches the point NAME (N = 0), or at the N-th durable
// write after it (a Prefs commit or a file replaced whole). A build without the option has
// no such switch: the calls below compile to nothing and the variable is never read.
#pragma once
#include <string_view>

#include "engine/TestHooks.h"

namespace engine::killpoints {

#if BOUQUET_TEST_HOOKS
// The code reached a point where a test may kill the process.
void Reached(std::string_view name);
// A write that survives a crash has just finished.
void DurableWrite();
// True when this build honours BOUQUET_KILL_AFTER.
constexpr bool kAvailable = true;
#else
inline void Reached(std::string_view) {}
inline void DurableWrite() {}
constexpr bool kAvailable = false;
#endif

}  // namespace engine::killpoints
