// When the host may turn WebKit's web-process sandbox on: only when a trial run of bubblewrap
// succeeds, since a sandbox that can't start leaves the window without a page.
#include "shell/gtk/web_process_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../posix/scoped_environment.h"

namespace nimo::shell::gtk {
namespace {

// A folder that is the whole PATH while the test runs, holding a `bwrap` that exits with
// `exit_code`, or none.
class PathWithBwrap {
 public:
  explicit PathWithBwrap(std::optional<int> exit_code) : path_("PATH", folder_.path().string()) {
    if (exit_code) {
      const std::filesystem::path bwrap = folder_.path() / "bwrap";
      std::ofstream(bwrap) << "#!/bin/sh\nexit " << *exit_code << "\n";
      std::filesystem::permissions(bwrap, std::filesystem::perms::owner_all);
    }
  }

 private:
  testing::TemporaryFolder folder_;
  testing::ScopedVariable path_;
};

TEST(WebProcessSandbox, IsAllowedOnlyWhenTheTrialRunSucceeds) {
  struct Case {
    const char* what;
    std::optional<int> bwrap_exit;
    std::string reason;
  };
  const Case cases[] = {
      {"no bubblewrap", std::nullopt, "bubblewrap (bwrap) is not installed"},
      {"user namespaces refused", 1, "bubblewrap could not create user namespaces on this machine"},
      {"a working bubblewrap", 0, ""},
  };
  for (const Case& c : cases) {
    const PathWithBwrap path(c.bwrap_exit);
    SandboxTrial trial;
    EXPECT_EQ(trial.unavailable_reason(), c.reason) << c.what;
  }
}

}  // namespace
}  // namespace nimo::shell::gtk
