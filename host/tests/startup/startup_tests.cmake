# The real program's start-up, run as a process: exit codes, and under a display the window.
pkg_check_modules(NIMO_X11 REQUIRED IMPORTED_TARGET x11)
add_executable(x11-close-request "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/tools/x11_close_request.cpp")
target_link_libraries(x11-close-request PRIVATE PkgConfig::NIMO_X11)
nimo_strict_warnings(x11-close-request)
set_target_properties(x11-close-request PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")

set(_startup_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests/startup")
add_test(NAME startup_without_display_fails_with_101
         COMMAND "${_startup_tests_dir}/without_display.sh" $<TARGET_FILE:vpn-nimo>)
set_tests_properties(startup_without_display_fails_with_101 PROPERTIES LABELS integration)

add_test(NAME startup_window_geometry_and_close
         COMMAND "${CMAKE_SOURCE_DIR}/host/tests/shell/with_display.sh"
                 "${_startup_tests_dir}/window_geometry.sh" $<TARGET_FILE:vpn-nimo>
                 $<TARGET_FILE:x11-close-request>)
set_tests_properties(startup_window_geometry_and_close PROPERTIES LABELS window TIMEOUT 120
                      RESOURCE_LOCK nimo_window)
