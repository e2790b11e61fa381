# The application: start-up, the desktop host on GTK/WebKitGTK, and bin/vpn-nimo.
if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(NIMO_SHELL_DEPS REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)
  set(shell_dir "${CMAKE_CURRENT_SOURCE_DIR}/src/shell")

  # Routing of bridge calls, built-in services and message formats; no toolkit, so test servers
  # carry calls exactly as the window does.
  add_library(nimo_bridge_router STATIC
    "${shell_dir}/bridge_messages.cpp"
    "${shell_dir}/bridge_sender.cpp"
    "${shell_dir}/builtin_services.cpp"
    "${shell_dir}/bridge_router.cpp")
  target_include_directories(nimo_bridge_router PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(nimo_bridge_router PUBLIC nimo_context nlohmann_json::nlohmann_json)
  nimo_strict_warnings(nimo_bridge_router)

  add_library(nimo_shell STATIC
    "${shell_dir}/context_thread.posix.cpp"
    "${shell_dir}/gtk/automation_session.cpp"
    "${shell_dir}/gtk/private_origin.cpp"
    "${shell_dir}/gtk/navigation_policy.cpp"
    "${shell_dir}/gtk/web_process_sandbox.cpp"
    "${shell_dir}/gtk/gtk_host_application.cpp"
    "${shell_dir}/gtk/web_memory_settings.cpp")
  target_link_libraries(nimo_shell PUBLIC nimo_bridge_router PkgConfig::NIMO_SHELL_DEPS
                        Threads::Threads)
  nimo_strict_warnings(nimo_shell)

  add_library(nimo_startup STATIC
    "${CMAKE_CURRENT_SOURCE_DIR}/src/startup/fatal_report.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/src/startup/run.cpp")
  target_link_libraries(nimo_startup PUBLIC nimo_shell)
  nimo_strict_warnings(nimo_startup)

  add_executable(vpn-nimo "${CMAKE_CURRENT_SOURCE_DIR}/src/main.cpp")
  target_link_libraries(vpn-nimo PRIVATE nimo_startup nimo_web_assets)
  # The command layer's targets are defined by a later file of this folder; link them once the
  # whole folder has been read.
  function(_nimo_link_command_layer)
    if(TARGET nimo_commands AND TARGET nimo_platform)
      target_link_libraries(vpn-nimo PRIVATE nimo_commands nimo_platform)
      target_compile_definitions(vpn-nimo PRIVATE NIMO_HAS_COMMANDS=1)
    else()
      message(WARNING "vpn-nimo is built without the command layer")
    endif()
  endfunction()
  cmake_language(DEFER CALL _nimo_link_command_layer)
  if(VPN_NIMO_AUTOMATION)
    target_compile_definitions(vpn-nimo PRIVATE NIMO_AUTOMATION=1)
  endif()
  nimo_strict_warnings(vpn-nimo)

  file(GLOB _shell_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/shell/*.cmake"
       "${CMAKE_CURRENT_SOURCE_DIR}/tests/startup/*.cmake")
  foreach(_t IN LISTS _shell_tests)
    include("${_t}")
  endforeach()
endif()
