# nimo_web_assets: the table of the built web front end, generated after the web build.
set(_frontend "${VPN_NIMO_FRONTEND_DIR}")
if(NOT EXISTS "${_frontend}/index.html")
  message(FATAL_ERROR "No built web front end at ${_frontend}; run `make web` first")
endif()
# Globbing at configure time notices added and removed files; DEPENDS notices edits.
file(GLOB_RECURSE _frontend_files CONFIGURE_DEPENDS "${_frontend}/*")
set(_exclude "${CMAKE_CURRENT_SOURCE_DIR}/assets-exclude.txt")
set(_generated "${CMAKE_BINARY_DIR}/generated/web_assets")
add_custom_command(
  OUTPUT "${_generated}/web_assets.cpp" "${_generated}/web_assets.S" "${_generated}/web_assets.bin"
         "${_generated}/web_assets_manifest.tsv"
  COMMAND pack_assets "${_frontend}" "${_generated}" "${_exclude}"
  DEPENDS pack_assets ${_frontend_files} "${_exclude}"
  COMMENT "Embedding the web front end"
  VERBATIM)
add_library(nimo_web_assets STATIC "${_generated}/web_assets.cpp" "${_generated}/web_assets.S")
set_source_files_properties("${_generated}/web_assets.S" PROPERTIES
  OBJECT_DEPENDS "${_generated}/web_assets.bin")
target_link_libraries(nimo_web_assets PUBLIC nimo_assets)
set(VPN_NIMO_WEB_ASSETS_MANIFEST "${_generated}/web_assets_manifest.tsv" CACHE INTERNAL "")
