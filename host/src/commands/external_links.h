#pragma once

#include <string>
#include <string_view>

#include "commands/result.h"
#include "platform/operating_system.h"

namespace nimo::commands {

// A page of the service's web site, or a message to its support address: the address alone or
// followed by "?" and a subject and a body header, each at most once. Raw bytes, compared with
// letter case; no link holding a control character, a blank, a quote, a backtick, an angle
// bracket or a backslash is allowed.
bool is_allowed_external_url(std::string_view url);

// Hands a permitted link to the system's default handler without waiting for it.
Status open_external(platform::OperatingSystem& os, const std::string& url);

}  // namespace nimo::commands
