# The libFuzzer targets of the code that reads outside input: bridge messages, request paths,
# command arguments, and the scripts between host and stand-in. Built only with
# -DVPN_NIMO_FUZZ=ON and clang (`make fuzz`, `make test-fuzz`); scripts/fuzz.sh runs them.
if(NOT VPN_NIMO_FUZZ OR WIN32)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang's libFuzzer (CMAKE_CXX_COMPILER=clang++)")
endif()

set(nimo_fuzz_dir "${CMAKE_CURRENT_SOURCE_DIR}/fuzz")
add_custom_target(nimo_fuzz_targets)

# fuzz_NAME from fuzz/NAME_fuzzer.cpp, into bin/fuzz/.
function(nimo_fuzz_target name)
  set(target fuzz_${name})
  add_executable(${target} "${nimo_fuzz_dir}/${name}_fuzzer.cpp")
  target_include_directories(${target} PRIVATE "${nimo_fuzz_dir}")
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  nimo_strict_warnings(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  add_dependencies(nimo_fuzz_targets ${target})
endfunction()

nimo_fuzz_target(bridge_message nimo_bridge_router nimo_commands nimo_powershell_standin_core)
# The bridge target answers over the command tests' own in-memory operating system.
target_include_directories(fuzz_bridge_message PRIVATE
                           "${CMAKE_CURRENT_SOURCE_DIR}/tests/commands")
nimo_fuzz_target(request_path nimo_assets nimo_web_assets)
nimo_fuzz_target(command_arguments nimo_commands)
target_include_directories(fuzz_command_arguments PRIVATE
                           "${CMAKE_CURRENT_SOURCE_DIR}/tests/commands")
nimo_fuzz_target(quoting_round_trip nimo_commands nimo_powershell_standin_core)
nimo_fuzz_target(standin_parser nimo_commands nimo_powershell_standin_core)
