/*
 * Runs a task on a dedicated pthread with a chosen stack size and blocks until it ends. The name
 * and task reach thread_main through a ThreadStart on the caller's stack. That stays valid because
 * the caller joins before returning. A failure to set the stack size or create the thread comes
 * back as text.
 */
#include "shell/context_thread.h"

#include <pthread.h>

#include <cstring>

namespace nimo::shell {
namespace {

struct ThreadStart {
  std::string name;
  const std::function<void()>* task;
};

void* thread_main(void* argument) {
  auto* start = static_cast<ThreadStart*>(argument);
  // Linux caps thread names at 16 bytes including the terminator, hence the cut to 15 characters.
  pthread_setname_np(pthread_self(), start->name.substr(0, 15).c_str());
  (*start->task)();
  return nullptr;
}

std::string describe(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace

std::optional<std::string> run_on_thread_and_wait(const std::string& name, std::size_t stack_bytes,
                                                  const std::function<void()>& task) {
  pthread_attr_t attributes;
  if (const int rc = pthread_attr_init(&attributes); rc != 0) return describe(rc);
  ThreadStart start{name, &task};
  pthread_t thread{};
  int rc = pthread_attr_setstacksize(&attributes, stack_bytes);
  // The thread is created only if the stack size was accepted; rc carries whichever step failed
  // first.
  if (rc == 0) rc = pthread_create(&thread, &attributes, &thread_main, &start);
  // The attributes are destroyed on both paths; pthread_create has already read them.
  pthread_attr_destroy(&attributes);
  if (rc != 0) return describe(rc);
  pthread_join(thread, nullptr);
  return std::nullopt;
}

}  // namespace nimo::shell
