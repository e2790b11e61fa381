#include <glib.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/posix/child_process.h"
#include "platform/posix/posix_operating_system.h"
#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

using namespace std::chrono_literals;

// The ids of this process's children that are still there, finished or not.
std::string children_of_this_process() {
  std::string children;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "children");
    std::string line;
    std::getline(in, line);
    children += line;
  }
  return children;
}

TEST(OpenWithSystemHandler, StartsXdgOpenDetachedAndLeavesNoZombie) {
  testing::TemporaryFolder folder;
  const auto opened = folder.path() / "opened";
  const auto opener = folder.path() / "xdg-open";
  // The browser it starts may run the host's own web engine, so it must not inherit the
  // host's engine switch.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"${JSC_useJIT-unset}\" > '"
                        << opened.string() << ".tmp'\nmv '" << opened.string() << ".tmp' '"
                        << opened.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const testing::ScopedVariable path("PATH", folder.path().string() + ":/usr/bin:/bin");
  const testing::ScopedVariable engine_switch("JSC_useJIT", "false");

  PosixOperatingSystem os;
  const std::string url = "http://127.0.0.1:8642/privacy?a=1&b='2' \"x\"";
  EXPECT_FALSE(os.open_with_system_handler(url));
  for (int i = 0; i < 500 && !std::filesystem::exists(opened); ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(testing::read_bytes(opened), url + "|unset");
  std::string children = children_of_this_process();
  for (int i = 0; i < 500 && !children.empty(); ++i) {
    std::this_thread::sleep_for(10ms);
    children = children_of_this_process();
  }
  EXPECT_EQ(children, "") << "the opener was not reaped";
}

TEST(OpenWithSystemHandler, AStartedOpenerIsASuccessEvenWhenNoThreadCanWaitForIt) {
  testing::TemporaryFolder folder;
  const auto release = folder.path() / "release";
  const auto opener = folder.path() / "opener";
  // Stays until the test lets it go, so the reaper is asked for while it still runs.
  std::ofstream(opener) << "#!/bin/sh\nwhile [ ! -e '" << release.string()
                        << "' ]; do sleep 0.01; done\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

  bool reaper_asked = false;
  const auto no_thread = [&](pid_t) {
    reaper_asked = true;
    return false;
  };
  EXPECT_EQ(start_detached(opener, {"http://127.0.0.1:8642/terms-and-conditions"}, no_thread),
            std::nullopt);
  EXPECT_TRUE(reaper_asked);
  EXPECT_NE(children_of_this_process(), "");
  std::ofstream(release) << "";
  // The main loop that delivers the bridge calls collects the child instead.
  std::string children = children_of_this_process();
  for (int i = 0; i < 500 && !children.empty(); ++i) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(10ms);
    children = children_of_this_process();
  }
  EXPECT_EQ(children, "") << "the opener was not reaped";
}

TEST(OpenWithSystemHandler, ReportsAMissingOpener) {
  testing::TemporaryFolder empty;
  const testing::ScopedVariable path("PATH", empty.path().string());
  PosixOperatingSystem os;
  const auto error = os.open_with_system_handler("http://x/");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 2u);
  EXPECT_FALSE(error->message.empty());
}

// An argument would end at the U+0000 and the opener would get a shorter link; Windows refuses it
// with its invalid-parameter error, this side with EINVAL.
TEST(OpenWithSystemHandler, RefusesALinkHoldingNulBeforeStartingAnything) {
  testing::TemporaryFolder folder;
  const auto started = folder.path() / "started";
  const auto opener = folder.path() / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\ntouch '" << started.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const testing::ScopedVariable path("PATH", folder.path().string() + ":/usr/bin:/bin");

  PosixOperatingSystem os;
  const auto error = os.open_with_system_handler(std::string("http://127.0.0.1:8642/\0x", 24));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, static_cast<std::uint32_t>(EINVAL));
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(std::filesystem::exists(started));
}

}  // namespace
}  // namespace nimo::platform::posix
