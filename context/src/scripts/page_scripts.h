#pragma once

#include <span>
#include <string_view>

namespace nimo::scripts {

// The scripts injected into the top document of every page before the page's own scripts, in
// this order: the host API script (defines __HOST__) and the log API script.
std::span<const std::string_view> page_api_scripts();

// The name of the message handler the host API script posts to.
inline constexpr std::string_view kMessageHandlerName = "nimoHost";

}  // namespace nimo::scripts
