# nimo_context: configuration, access tables, page scripts and the context assembly. The page
# scripts and the window icon are compiled in from their source files.
set(_context_generated "${CMAKE_BINARY_DIR}/generated/context")

# Writes the bytes of FILE into VAR as a list of C character literals ('\x2f',...).
function(_nimo_char_literals file var)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," literals "${hex}")
  set(${var} "${literals}" PARENT_SCOPE)
endfunction()

set(_scripts "${CMAKE_CURRENT_SOURCE_DIR}/src/scripts")
_nimo_char_literals("${_scripts}/host_api.js" HOST_API_BYTES)
_nimo_char_literals("${_scripts}/log_api.js" LOG_API_BYTES)
configure_file("${_scripts}/page_scripts.cpp.in" "${_context_generated}/page_scripts.cpp" @ONLY)

set(_icon "${CMAKE_CURRENT_SOURCE_DIR}/src/config/window_icon.rgba")
file(READ "${_icon}" _icon_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," ICON_BYTES "${_icon_hex}")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/src/config/window_icon.cpp.in"
               "${_context_generated}/window_icon.cpp" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${_scripts}/host_api.js" "${_scripts}/log_api.js" "${_icon}")

add_library(nimo_context STATIC
  src/config/semantic_version.cpp
  src/config/host_config.cpp
  src/access/wildcard_pattern.cpp
  src/access/builtin_commands.cpp
  src/access/permission_manifest.cpp
  src/access/command_access_table.cpp
  src/access/access_control.cpp
  src/app_context/app_context.cpp
  "${_context_generated}/page_scripts.cpp"
  "${_context_generated}/window_icon.cpp")
target_include_directories(nimo_context PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
target_link_libraries(nimo_context PUBLIC nimo_assets)
nimo_strict_warnings(nimo_context)
