# The command layer: the seven bridge commands over the operating-system seam (plain C++, built
# for every system), and this machine's side of that seam.
file(GLOB nimo_commands_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/commands/*.cpp")
add_library(nimo_commands STATIC ${nimo_commands_sources})
target_include_directories(nimo_commands PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
# dispatch_command runs on the system's own seam, so linking the commands brings that seam along
# (nimo_platform: posix below, windows.cmake for the Windows build).
target_link_libraries(nimo_commands PUBLIC nlohmann_json::nlohmann_json nimo_service_profile
                                           nimo_platform)
nimo_strict_warnings(nimo_commands)

if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(NIMO_POSIX_DEPS REQUIRED IMPORTED_TARGET glib-2.0 libsecret-1)
  file(GLOB nimo_platform_sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/posix/*.cpp")
  add_library(nimo_platform STATIC ${nimo_platform_sources})
  target_include_directories(nimo_platform PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(nimo_platform PUBLIC PkgConfig::NIMO_POSIX_DEPS Threads::Threads)
  nimo_strict_warnings(nimo_platform)
endif()

# Unit tests of the bodies run against in-memory fakes of the seam.
file(GLOB nimo_commands_test_sources CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/tests/commands/*.cpp")
if(nimo_commands_test_sources)
  add_executable(nimo_commands_tests ${nimo_commands_test_sources})
  target_link_libraries(nimo_commands_tests PRIVATE nimo_commands GTest::gtest_main GTest::gmock)
  nimo_strict_warnings(nimo_commands_tests)
  add_test(NAME commands_unit COMMAND nimo_commands_tests)
  set_tests_properties(commands_unit PROPERTIES LABELS unit)
endif()

# This machine's seam and the stand-ins: `unit` needs neither a keyring nor a display; `keyring`
# runs against the Secret Service of scripts/test-session.sh and shares it, so one at a time.
if(NOT WIN32)
  set(nimo_posix_tests "${CMAKE_CURRENT_SOURCE_DIR}/tests/posix")
  add_executable(nimo_posix_unit_tests
                 "${nimo_posix_tests}/child_process_test.cpp"
                 "${nimo_posix_tests}/link_opener_test.cpp"
                 "${nimo_posix_tests}/application_data_test.cpp"
                 "${nimo_posix_tests}/phonebook_file_test.cpp"
                 "${nimo_posix_tests}/secret_replacement_test.cpp"
                 "${nimo_posix_tests}/script_forms_test.cpp"
                 "${nimo_posix_tests}/standin_ensure_profile_test.cpp"
                 "${nimo_posix_tests}/standin_refusal_test.cpp"
                 "${nimo_posix_tests}/standin_like_test.cpp")
  target_link_libraries(nimo_posix_unit_tests PRIVATE nimo_platform nimo_commands
                        nimo_powershell_standin_core GTest::gtest_main)
  nimo_strict_warnings(nimo_posix_unit_tests)
  add_dependencies(nimo_posix_unit_tests nimo_powershell_standin)
  add_test(NAME posix_unit COMMAND nimo_posix_unit_tests)
  set_tests_properties(posix_unit PROPERTIES LABELS unit)

  # The fault table runs from a folder without the PowerShell stand-in, on a session bus of its
  # own on which nothing is started on demand, so no Secret Service answers unless a test stands
  # one up.
  add_executable(nimo_posix_fault_tests "${nimo_posix_tests}/fault_table_test.cpp")
  target_link_libraries(nimo_posix_fault_tests PRIVATE nimo_platform nimo_commands
                        GTest::gtest_main)
  target_compile_definitions(nimo_posix_fault_tests PRIVATE
                             NIMO_STANDIN_DIR="$<TARGET_FILE_DIR:nimo_powershell_standin>")
  set_target_properties(nimo_posix_fault_tests PROPERTIES
                        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fault-tests")
  nimo_strict_warnings(nimo_posix_fault_tests)
  add_dependencies(nimo_posix_fault_tests nimo_powershell_standin)
  add_test(NAME posix_faults
           COMMAND dbus-run-session "--config-file=${nimo_posix_tests}/bus_without_services.conf"
                   -- $<TARGET_FILE:nimo_posix_fault_tests>)
  set_tests_properties(posix_faults PROPERTIES LABELS unit)

  add_executable(nimo_posix_keyring_tests
                 "${nimo_posix_tests}/secret_service_test.cpp"
                 "${nimo_posix_tests}/standin_vpn_test.cpp")
  target_link_libraries(nimo_posix_keyring_tests PRIVATE nimo_platform nimo_commands
                        GTest::gtest_main)
  nimo_strict_warnings(nimo_posix_keyring_tests)
  add_dependencies(nimo_posix_keyring_tests nimo_powershell_standin)
  add_test(NAME posix_keyring COMMAND nimo_posix_keyring_tests)
  set_tests_properties(posix_keyring PROPERTIES LABELS keyring RESOURCE_LOCK secret_service)
endif()

if(VPN_NIMO_BENCHMARKS AND NOT CMAKE_CROSSCOMPILING)
  add_executable(nimo_commands_bench "${CMAKE_CURRENT_SOURCE_DIR}/bench/commands/commands_bench.cpp")
  target_link_libraries(nimo_commands_bench PRIVATE nimo_commands benchmark::benchmark_main)
  nimo_strict_warnings(nimo_commands_bench)
  if(NOT WIN32)
    add_executable(nimo_connect_bench "${CMAKE_CURRENT_SOURCE_DIR}/bench/commands/connect_bench.cpp")
    target_link_libraries(nimo_connect_bench PRIVATE nimo_commands nimo_platform
                          benchmark::benchmark_main)
    nimo_strict_warnings(nimo_connect_bench)
    add_dependencies(nimo_connect_bench nimo_powershell_standin)
  endif()
endif()
