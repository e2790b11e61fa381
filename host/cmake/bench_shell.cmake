# Benchmarks of the embedded front end and of the host's cold start (numbers, not tests).
if(VPN_NIMO_BENCHMARKS AND NOT CMAKE_CROSSCOMPILING AND NOT WIN32 AND TARGET nimo_shell)
  add_executable(asset_get_bench "${CMAKE_CURRENT_SOURCE_DIR}/bench/assets/asset_get_bench.cpp")
  target_link_libraries(asset_get_bench PRIVATE nimo_web_assets benchmark::benchmark)
  nimo_strict_warnings(asset_get_bench)

  add_executable(cold-start-host "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/bench/cold_start_host.cpp")
  target_link_libraries(cold-start-host PRIVATE nimo_shell nimo_web_assets)
  nimo_strict_warnings(cold-start-host)
  add_executable(cold-start-plain-webview
                 "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/bench/cold_start_plain_webview.cpp")
  target_link_libraries(cold-start-plain-webview PRIVATE PkgConfig::NIMO_SHELL_DEPS)
  nimo_strict_warnings(cold-start-plain-webview)
  add_executable(bridge-round-trip "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/bench/bridge_round_trip.cpp")
  target_link_libraries(bridge-round-trip PRIVATE nimo_shell nimo_web_assets)
  nimo_strict_warnings(bridge-round-trip)
  add_executable(memory-floor-webview
                 "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/bench/memory_floor_webview.cpp")
  target_link_libraries(memory-floor-webview PRIVATE PkgConfig::NIMO_SHELL_DEPS)
  nimo_strict_warnings(memory-floor-webview)
  set_target_properties(asset_get_bench cold-start-host cold-start-plain-webview bridge-round-trip
                        memory-floor-webview PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endif()
