/*
 * Tests run_on_thread_and_wait, which runs a task on a new thread with a requested stack size,
 * blocks until the task ends, and returns error text only when the thread cannot be created. One
 * case recurses deeply enough to need the larger stack, and the other asks for an impossible size
 * and expects an OS error with no run.
 */
#include "shell/context_thread.h"

#include <gtest/gtest.h>

#include <limits>

namespace nimo::shell {
namespace {

TEST(ContextThread, RunsTheTaskOnAnEightMebibyteStackAndWaitsForIt) {
  int depth_reached = 0;
  // Uses about 5 MiB of stack: more than a default thread may have, less than it gets.
  std::function<int(int)> recurse = [&](int n) -> int {
    // Volatile keeps each 64 KiB frame in place, so 81 levels use roughly 5 MiB.
    volatile char frame[64 * 1024];
    frame[0] = static_cast<char>(n);
    if (n == 0) return frame[0];
    return recurse(n - 1) + frame[0] * 0 + 1;
  };
  const auto error = run_on_thread_and_wait("create-context", 8 * 1024 * 1024,
                                            [&] { depth_reached = recurse(80); });
  EXPECT_FALSE(error) << *error;
  EXPECT_EQ(depth_reached, 80);
}

TEST(ContextThread, ReportsTheSystemErrorWhenTheThreadCannotBeCreated) {
  bool ran = false;
  const auto error = run_on_thread_and_wait(
      "create-context", std::numeric_limits<std::size_t>::max() / 2, [&] { ran = true; });
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("(os error "), std::string::npos) << *error;
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace nimo::shell
