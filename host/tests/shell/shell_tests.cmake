# Tests of the desktop host. `window` tests need a display (scripts/test-session.sh gives one).
set(_shell_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests/shell")
add_executable(shell_page_bridge_tests "${_shell_tests_dir}/page_bridge_test.cpp")
target_link_libraries(shell_page_bridge_tests PRIVATE nimo_shell nimo_web_assets GTest::gtest_main)
nimo_strict_warnings(shell_page_bridge_tests)
set_target_properties(shell_page_bridge_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
add_test(NAME shell_page_bridge COMMAND "${CMAKE_SOURCE_DIR}/host/tests/shell/with_display.sh"
                                        $<TARGET_FILE:shell_page_bridge_tests>)
set_tests_properties(shell_page_bridge PROPERTIES LABELS window TIMEOUT 120 RESOURCE_LOCK nimo_window)

add_test(NAME shell_page_calls_the_service
         COMMAND "${CMAKE_SOURCE_DIR}/host/tests/shell/with_service.sh"
                 "${CMAKE_SOURCE_DIR}/host/tests/shell/with_display.sh"
                 $<TARGET_FILE:shell_page_bridge_tests>)
set_tests_properties(shell_page_calls_the_service PROPERTIES LABELS window TIMEOUT 120
                      RESOURCE_LOCK nimo_window)

add_executable(shell_bridge_router_tests "${_shell_tests_dir}/bridge_router_test.cpp")
target_link_libraries(shell_bridge_router_tests PRIVATE nimo_bridge_router GTest::gtest_main)
nimo_strict_warnings(shell_bridge_router_tests)
set_target_properties(shell_bridge_router_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
gtest_discover_tests(shell_bridge_router_tests PROPERTIES LABELS unit)

add_executable(shell_context_thread_tests "${_shell_tests_dir}/context_thread_test.cpp")
target_link_libraries(shell_context_thread_tests PRIVATE nimo_shell GTest::gtest_main)
nimo_strict_warnings(shell_context_thread_tests)
set_target_properties(shell_context_thread_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
gtest_discover_tests(shell_context_thread_tests PROPERTIES LABELS unit)

add_executable(shell_automation_session_tests "${_shell_tests_dir}/automation_session_test.cpp")
target_link_libraries(shell_automation_session_tests PRIVATE nimo_shell GTest::gtest_main)
nimo_strict_warnings(shell_automation_session_tests)
set_target_properties(shell_automation_session_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
add_test(NAME shell_automation_session
         COMMAND "${CMAKE_SOURCE_DIR}/host/tests/shell/with_display.sh"
                 $<TARGET_FILE:shell_automation_session_tests>)
set_tests_properties(shell_automation_session PROPERTIES LABELS window TIMEOUT 60)

add_executable(shell_web_process_sandbox_tests "${_shell_tests_dir}/web_process_sandbox_test.cpp")
target_link_libraries(shell_web_process_sandbox_tests PRIVATE nimo_shell GTest::gtest_main)
nimo_strict_warnings(shell_web_process_sandbox_tests)
set_target_properties(shell_web_process_sandbox_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
gtest_discover_tests(shell_web_process_sandbox_tests PROPERTIES LABELS unit)
