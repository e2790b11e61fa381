# The browser harness of the end-to-end journeys: the embedded front end, the page scripts and
# the command layer served over HTTP to a browser. A test tool, not part of the application.
if(NOT WIN32 AND TARGET nimo_web_assets AND TARGET nimo_bridge_router AND TARGET nimo_platform)
  pkg_check_modules(NIMO_HARNESS_DEPS REQUIRED IMPORTED_TARGET libsoup-3.0 glib-2.0)
  set(harness_dir "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/browser_harness")
  add_library(nimo_browser_harness STATIC
    "${harness_dir}/page_injection.cpp"
    "${harness_dir}/bridge_post.cpp"
    "${harness_dir}/transport_shim.cpp"
    "${harness_dir}/harness_server.cpp")
  target_include_directories(nimo_browser_harness PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(nimo_browser_harness PUBLIC nimo_assets nlohmann_json::nlohmann_json
                        PkgConfig::NIMO_HARNESS_DEPS)
  nimo_strict_warnings(nimo_browser_harness)

  add_executable(vpn-nimo-browser-harness "${harness_dir}/harness_main.cpp")
  target_link_libraries(vpn-nimo-browser-harness PRIVATE nimo_browser_harness nimo_bridge_router
                        nimo_web_assets nimo_commands nimo_platform)
  nimo_strict_warnings(vpn-nimo-browser-harness)
endif()

# The harness's own pieces: where the page scripts go and what a bridge post may look like.
if(TARGET nimo_browser_harness)
  add_executable(nimo_browser_harness_tests
    "${CMAKE_CURRENT_SOURCE_DIR}/src/shell/browser_harness/tests/harness_pieces_test.cpp")
  target_link_libraries(nimo_browser_harness_tests PRIVATE nimo_browser_harness GTest::gtest_main)
  nimo_strict_warnings(nimo_browser_harness_tests)
  add_test(NAME browser_harness_pieces COMMAND nimo_browser_harness_tests)
  set_tests_properties(browser_harness_pieces PROPERTIES LABELS harness)
endif()
