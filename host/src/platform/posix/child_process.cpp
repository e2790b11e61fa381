/*
 * Starts child programs through posix_spawn in two ways: run_with_pipes captures both output
 * streams and waits for the exit status, while start_detached leaves the child the host's streams
 * and hands its reaping to a thread or to the GLib main loop. Both build the argument vector and a
 * filtered environment the same way, and both report failures through system_error. Descriptor and
 * FileActions own the pipe ends and spawn actions, so each early return releases them. In
 * run_with_pipes the order matters: the parent drops its write ends, drains both pipes, then reaps
 * the child.
 */
#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace nimo::platform::posix {
namespace {

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  // Moving hands ownership over and leaves the source at -1, so only one object ever closes a
  // given descriptor.
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Descriptor() { reset(); }

  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Descriptor read;
  Descriptor write;
};

std::optional<Pipe> make_pipe() {
  std::array<int, 2> fds{};
  // O_CLOEXEC keeps both ends out of the child; the write ends reach it only through the adddup2
  // copies on 1 and 2, since a dup2 target does not inherit the flag.
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) return std::nullopt;
  return Pipe{Descriptor(fds[0]), Descriptor(fds[1])};
}

std::vector<char*> argument_vector(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments,
                                   std::string& program_text) {
  // argv points into `program_text` and `arguments`, so both must outlive the vector; argv[0] is
  // the full path, not the name looked up.
  program_text = program.string();
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(program_text.data());
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Owns the spawn attributes for one start.
class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// Example: exit(3) gives 3, a SIGKILL (9) gives 137, and a status that is neither gives 1.
std::uint32_t exit_code_of(int status) {
  if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
  return 1;
}

int wait_for(pid_t pid, int& status) {
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Reads both pipes until both are closed by the child.
int drain(Descriptor& out, Descriptor& err, std::string& out_text, std::string& err_text) {
  std::array<char, 65536> buffer{};
  while (out.get() >= 0 || err.get() >= 0) {
    // A finished stream has fd -1, which poll ignores, so the loop keeps polling whichever stream
    // is still open.
    std::array<pollfd, 2> fds{pollfd{out.get(), POLLIN, 0}, pollfd{err.get(), POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      Descriptor& source = i == 0 ? out : err;
      std::string& sink = i == 0 ? out_text : err_text;
      const ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
      if (n > 0) {
        sink.append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file or a hard read error ends that stream; EINTR and EAGAIN leave it open for
        // the next poll.
        source.reset();
      }
    }
  }
  return 0;
}

// Asks once a second, without blocking, whether the child has ended, until it has been reaped.
gboolean reap_if_ended(gpointer data) {
  const auto pid = static_cast<pid_t>(GPOINTER_TO_INT(data));
  int status = 0;
  pid_t reaped = 0;
  do {
    reaped = ::waitpid(pid, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  // 0 means the child still runs, so the check stays scheduled; a reaped child or a failure such
  // as ECHILD removes the source.
  return reaped == 0 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// Needs no thread: the main loop that delivers the bridge calls runs the check.
void reap_from_the_main_loop(pid_t pid) {
  g_timeout_add_seconds(1, reap_if_ended, GINT_TO_POINTER(pid));
}

}  // namespace

bool reap_on_a_thread(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      wait_for(pid, status);
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// The host switches its web engine's script compilers off through JSC_useJIT in its own
// environment. The programs it starts, the user's browser among them (which may run the same
// engine), get the environment without it.
std::vector<char*> child_environment() {
  std::vector<char*> kept;
  // The kept entries point into environ itself, not copies, so the vector is valid only while the
  // environment is unchanged.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string_view(*entry).starts_with("JSC_useJIT=")) continue;
    kept.push_back(*entry);
  }
  kept.push_back(nullptr);
  return kept;
}

SystemError system_error(int code) {
  return SystemError{static_cast<std::uint32_t>(code), std::generic_category().message(code)};
}

RunOutcome run_with_pipes(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) {
  auto out = make_pipe();
  auto err = make_pipe();
  if (!out || !err) return RunFailure{RunFailure::Kind::system, system_error(errno)};
  FileActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), out->write.get(), 1);
  ::posix_spawn_file_actions_adddup2(actions.get(), err->write.get(), 2);
  std::string program_text;
  std::vector<char*> argv = argument_vector(program, arguments, program_text);
  std::vector<char*> environment = child_environment();
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, program_text.c_str(), actions.get(), nullptr, argv.data(),
                                    environment.data());
  if (started != 0) return RunFailure{RunFailure::Kind::system, system_error(started)};
  // The parent must give up its write ends, or the pipes never reach end of file and drain would
  // wait forever.
  out->write.reset();
  err->write.reset();
  ProcessResult result;
  // Draining before the wait means a child that fills a pipe is never left blocked while the
  // parent waits for it.
  const int read_error = drain(out->read, err->read, result.standard_output, result.standard_error);
  int status = 0;
  // The child is reaped even when reading failed, so no zombie remains; the read error is reported
  // first.
  const int wait_error = wait_for(pid, status);
  if (read_error != 0) return RunFailure{RunFailure::Kind::system, system_error(read_error)};
  if (wait_error != 0) return RunFailure{RunFailure::Kind::system, system_error(wait_error)};
  result.exit_code = exit_code_of(status);
  return result;
}

std::optional<SystemError> start_detached(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments,
                                          const ReaperStart& start_reaper) {
  std::string program_text;
  std::vector<char*> argv = argument_vector(program, arguments, program_text);
  std::vector<char*> environment = child_environment();
  pid_t pid = 0;
  const int started =
      ::posix_spawn(&pid, program_text.c_str(), nullptr, nullptr, argv.data(), environment.data());
  if (started != 0) return system_error(started);
  // The process already runs, so a reaper that fails to start still counts as success and the main
  // loop takes over.
  if (!start_reaper(pid)) reap_from_the_main_loop(pid);
  return std::nullopt;
}

}  // namespace nimo::platform::posix
