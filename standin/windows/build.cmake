# The Windows PowerShell stand-in, built as powershell.exe beside vpn-nimo so that the host's
# program lookup (its own folder first, then PATH) finds it.
if(NOT WIN32)
  add_library(nimo_powershell_standin_core STATIC
              "${CMAKE_CURRENT_LIST_DIR}/ensure_profile.cpp"
              "${CMAKE_CURRENT_LIST_DIR}/script_forms.cpp"
              "${CMAKE_CURRENT_LIST_DIR}/standin_knobs.cpp"
              "${CMAKE_CURRENT_LIST_DIR}/vpn_client.cpp"
              "${CMAKE_CURRENT_LIST_DIR}/rasdial.cpp")
  target_include_directories(nimo_powershell_standin_core PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
  target_link_libraries(nimo_powershell_standin_core PUBLIC nimo_platform)
  nimo_strict_warnings(nimo_powershell_standin_core)

  add_executable(nimo_powershell_standin "${CMAKE_CURRENT_LIST_DIR}/powershell_main.cpp")
  target_link_libraries(nimo_powershell_standin PRIVATE nimo_powershell_standin_core)
  set_target_properties(nimo_powershell_standin PROPERTIES OUTPUT_NAME "powershell" SUFFIX ".exe")
  nimo_strict_warnings(nimo_powershell_standin)
endif()
