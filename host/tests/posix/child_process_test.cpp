/*
 * Tests how PosixOperatingSystem::run_hidden runs a child with no window and what it hands back,
 * and how find_program resolves a program name. Each run yields a RunOutcome: a ProcessResult
 * holding the exit code and both captured streams, or a RunFailure whose kind says why nothing
 * ran. The cases cover exit codes, byte-exact output, signals, an empty standard input, the
 * filtered environment, large interleaved output, NUL-bearing arguments and the order of folders
 * searched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/posix_operating_system.h"
#include "platform/posix/program_lookup.h"
#include "scoped_environment.h"

namespace nimo::platform::posix {
namespace {

using testing::ScopedVariable;
using testing::TemporaryFolder;

// Builds a fresh PosixOperatingSystem for each run and hands the script to "sh -c", so "sh" itself
// is found through the lookup under test.
RunOutcome shell(const std::string& script) {
  PosixOperatingSystem os;
  return os.run_hidden("sh", {"-c", script});
}

// std::get throws if the outcome holds a RunFailure, so each caller asserts holds_alternative
// first.
const ProcessResult& finished(const RunOutcome& outcome) {
  return std::get<ProcessResult>(outcome);
}

TEST(RunHidden, CollectsExitCodeAndBothStreams) {
  struct Case {
    const char* what;
    std::string script;
    std::uint32_t exit_code;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"quiet success", "true", 0, "", ""},
      {"success with error output", "printf out; printf err >&2", 0, "out", "err"},
      {"failure with error output", "printf partial; printf boom >&2; exit 3", 3, "partial",
       "boom"},
      {"failure without error output", "exit 1", 1, "", ""},
      {"invalid UTF-8 arrives as bytes", "printf '\\351t\\351'", 0, "\xE9t\xE9", ""},
      {"standard input is empty", "cat; printf done", 0, "done", ""},
      {"ended by a signal", "kill -TERM $$", 128 + 15, "", ""},
  };
  // The ASSERT inside the loop ends the whole test at the first case that did not run at all; the
  // EXPECTs let the later cases still be checked.
  for (const auto& c : cases) {
    const RunOutcome outcome = shell(c.script);
    ASSERT_TRUE(std::holds_alternative<ProcessResult>(outcome)) << c.what;
    EXPECT_EQ(finished(outcome).exit_code, c.exit_code) << c.what;
    EXPECT_EQ(finished(outcome).standard_output, c.out) << c.what;
    EXPECT_EQ(finished(outcome).standard_error, c.err) << c.what;
  }
}

// ${JSC_useJIT-unset} prints "unset" only when the variable is absent, so a child that saw an
// empty JSC_useJIT would also fail, while NIMO_CHILD_PROBE shows other variables still pass
// through.
TEST(RunHidden, ChildrenGetTheEnvironmentWithoutTheWebEngineSwitch) {
  ScopedVariable engine("JSC_useJIT", "false");
  ScopedVariable other("NIMO_CHILD_PROBE", "kept");
  const RunOutcome outcome = shell("printf '%s|%s' \"${JSC_useJIT-unset}\" \"$NIMO_CHILD_PROBE\"");
  ASSERT_TRUE(std::holds_alternative<ProcessResult>(outcome));
  EXPECT_EQ(finished(outcome).standard_output, "unset|kept");
}

// 16 rounds of 65536 bytes give 1,048,576 bytes, that is 1u << 20, on each stream; because the
// writes alternate, a reader that drained one pipe to its end before the other would leave the
// child blocked on the full pipe.
TEST(RunHidden, ReadsBothPipesBeyondTheirBufferWithoutStalling) {
  // 1 MiB on each stream, interleaved, far past the 64 KiB a pipe holds.
  const RunOutcome outcome = shell(
      "i=0; while [ $i -lt 16 ]; do head -c 65536 /dev/zero; head -c 65536 /dev/zero >&2; "
      "i=$((i+1)); done");
  ASSERT_TRUE(std::holds_alternative<ProcessResult>(outcome));
  EXPECT_EQ(finished(outcome).standard_output.size(), 1u << 20);
  EXPECT_EQ(finished(outcome).standard_error.size(), 1u << 20);
}

TEST(RunHidden, RefusesANulBeforeStartingAnything) {
  PosixOperatingSystem os;
  // The explicit length 6 keeps the embedded NUL: "t", "r", "u", "e", "\0", "x". Such an argument
  // would be cut short at the NUL, so it must be refused as nul_in_argument rather than run as
  // "true".
  const RunOutcome outcome = os.run_hidden("sh", {"-c", std::string("true\0x", 6)});
  ASSERT_TRUE(std::holds_alternative<RunFailure>(outcome));
  EXPECT_EQ(std::get<RunFailure>(outcome).kind, RunFailure::Kind::nul_in_argument);
}

TEST(ProgramLookup, SearchesTheOwnFolderThenAbsolutePathFoldersNeverTheCurrentOne) {
  TemporaryFolder folder;
  const auto probe = folder.path() / "nimo-lookup-probe";
  std::ofstream(probe) << "#!/bin/sh\necho probe\n";
  std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
  // Declared after folder, so it is destroyed first: the working folder is restored before the
  // temporary folder is removed, even when an ASSERT leaves early.
  struct WorkingFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    ~WorkingFolder() { std::filesystem::current_path(previous); }
  } restore_working_folder;
  std::filesystem::current_path(folder.path());
  {
    // ".", "relative" and the trailing empty entry are all relative, and an empty entry would
    // otherwise mean the current folder; none may be searched, so the probe sitting in the current
    // folder stays unfound.
    const ScopedVariable path("PATH", ".:relative:");
    PosixOperatingSystem os;
    const RunOutcome outcome = os.run_hidden("nimo-lookup-probe", {});
    ASSERT_TRUE(std::holds_alternative<RunFailure>(outcome));
    EXPECT_EQ(std::get<RunFailure>(outcome).kind, RunFailure::Kind::program_not_found);
    // A name with a relative folder part is refused as well, not resolved against the current
    // folder.
    EXPECT_FALSE(find_program("./nimo-lookup-probe"));
  }
  {
    // The missing /nonexistent folder is skipped and the search goes on to the absolute folder
    // that holds the probe.
    const ScopedVariable path("PATH", "/nonexistent:" + folder.path().string());
    EXPECT_EQ(find_program("nimo-lookup-probe"), probe);
  }
  // The tests live beside the programs of the build, so the own folder holds the stand-in.
  const ScopedVariable path("PATH", std::nullopt);
  // With PATH unset, only the executable's own folder is left to search, so the result must be the
  // powershell.exe found there.
  EXPECT_EQ(find_program("powershell.exe"), *own_executable_folder() / "powershell.exe");
}

}  // namespace
}  // namespace nimo::platform::posix
