// When the host may turn WebKit's web-process sandbox on: only when a trial run of bubblewrap
// succeeds, since a sandbox that can't start leaves the window without a page.
#include "shell/gtk/web_process_sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace nimo::shell::gtk {
namespace {

namespace fs = std::filesystem;

// A folder that is the whole PATH while the test runs, holding a `bwrap` that exits with
// `exit_code`, or none.
class PathWithBwrap {
 public:
  explicit PathWithBwrap(std::optional<int> exit_code) {
    folder_ = fs::temp_directory_path() / ("nimo-bwrap-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (exit_code) {
      const fs::path bwrap = folder_ / "bwrap";
      std::ofstream(bwrap) << "#!/bin/sh\nexit " << *exit_code << "\n";
      ::chmod(bwrap.c_str(), 0755);
    }
    const char* path = std::getenv("PATH");
    saved_ = path != nullptr ? path : "";
    ::setenv("PATH", folder_.c_str(), 1);
  }
  ~PathWithBwrap() {
    ::setenv("PATH", saved_.c_str(), 1);
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_;
  std::string saved_;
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
