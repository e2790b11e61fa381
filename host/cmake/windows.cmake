# The Windows side of the operating-system seam and the command layer on top of it, cross-built
# with mingw-w64 (cmake/toolchain-mingw-w64.cmake) and tested under Wine (scripts/test-windows.sh).
# The Linux build skips this file.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  return()
endif()

set(nimo_windows_definitions UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

file(GLOB nimo_windows_platform_sources CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/windows/*.cpp")
add_library(nimo_platform STATIC ${nimo_windows_platform_sources})
target_include_directories(nimo_platform PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
target_compile_definitions(nimo_platform PRIVATE ${nimo_windows_definitions})
target_link_libraries(nimo_platform PRIVATE rasapi32 advapi32)
nimo_strict_warnings(nimo_platform)

# Child programs of the tests, built beside them: the lookup finds them in the test's own folder.
function(nimo_windows_test_program target source)
  add_executable(${target} "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/${source}")
  target_compile_definitions(${target} PRIVATE ${nimo_windows_definitions})
  target_link_options(${target} PRIVATE -municode)
  nimo_strict_warnings(${target})
  foreach(name IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  endforeach()
endfunction()
nimo_windows_test_program(nimo-argv-echo argv_echo.cpp)
target_link_libraries(nimo-argv-echo PRIVATE nlohmann_json::nlohmann_json shell32)
nimo_windows_test_program(nimo-powershell-standin powershell_standin.cpp powershell)
nimo_windows_test_program(nimo-rundll32-standin rundll32_standin.cpp rundll32)

include(GoogleTest)
file(GLOB nimo_windows_platform_tests CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/*_test.cpp")
add_executable(nimo_windows_platform_tests ${nimo_windows_platform_tests}
                                           "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/test_programs.cpp")
target_include_directories(nimo_windows_platform_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
target_link_libraries(nimo_windows_platform_tests PRIVATE nimo_platform nlohmann_json::nlohmann_json
                                                          GTest::gtest_main)
nimo_strict_warnings(nimo_windows_platform_tests)
add_dependencies(nimo_windows_platform_tests nimo-argv-echo nimo-powershell-standin
                 nimo-rundll32-standin)
# Discovery runs the program under Wine, so it waits for ctest, where the Wine prefix is ready.
gtest_discover_tests(nimo_windows_platform_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                     PROPERTIES LABELS windows TIMEOUT 120)

# The command bodies (nimo_commands, from commands.cmake) on the real Windows seam.
add_executable(nimo-command-probe "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/command_probe.cpp")
target_link_libraries(nimo-command-probe PRIVATE nimo_commands nimo_platform)
nimo_strict_warnings(nimo-command-probe)

file(GLOB nimo_windows_command_tests CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/commands/*_test.cpp")
add_executable(nimo_windows_command_tests ${nimo_windows_command_tests}
                                          "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/test_programs.cpp")
target_include_directories(nimo_windows_command_tests PRIVATE
                           "${CMAKE_CURRENT_SOURCE_DIR}/tests/windows")
target_link_libraries(nimo_windows_command_tests PRIVATE nimo_commands nimo_platform
                                                         GTest::gtest_main)
nimo_strict_warnings(nimo_windows_command_tests)
add_dependencies(nimo_windows_command_tests nimo-powershell-standin nimo-rundll32-standin
                 nimo-command-probe)
# The login tests share the one remembered sign-in of the Wine prefix.
gtest_discover_tests(nimo_windows_command_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                     PROPERTIES LABELS windows TIMEOUT 120 RESOURCE_LOCK windows_login_credential)
