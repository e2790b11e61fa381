/*
 * Writes the start-up failure report as "thread 'NAME' failed at PATH:LINE:", then the message on
 * its own line, and flushes at once so the report is out before the process ends.
 */
#include "startup/fatal_report.h"

#include <string>

namespace nimo::startup {
namespace {

// Positions read relative to the repository ("host/src/startup/run.cpp"), not the build host.
std::string_view short_path(std::string_view file) {
  // The roots are tried in order, and rfind keeps the last match, so a build path that itself
  // holds host/src/ still trims to the innermost one; a file under neither root prints in full.
  for (const std::string_view root : {"host/src/", "context/src/"}) {
    if (const auto at = file.rfind(root); at != std::string_view::npos) return file.substr(at);
  }
  return file;
}

}  // namespace

void report_fatal_error(std::ostream& out, std::string_view thread_name, std::string_view message,
                        const std::source_location& where) {
  out << "thread '" << thread_name << "' failed at " << short_path(where.file_name()) << ':'
      << where.line() << ":\n"
      << message << '\n';
  out.flush();
}

}  // namespace nimo::startup
