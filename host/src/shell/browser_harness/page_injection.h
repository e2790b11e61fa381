#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimo::browser_harness {

// Puts `script_paths` as plain (blocking) script elements at the very start of the document's
// head, so they run before any script of the page, as the window's injected scripts do. A page
// without a head gets them at its start.
std::string inject_scripts(std::string_view html, const std::vector<std::string>& script_paths);

}  // namespace nimo::browser_harness
