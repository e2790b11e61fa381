# Reads the service profile that both halves share and exposes it to C++ as constants, so the
# host's allow-lists can never drift from the web application's settings.
set(VPN_NIMO_PROFILE_FILE "${CMAKE_SOURCE_DIR}/context/profiles/${VPN_NIMO_PROFILE}.json")
if(NOT EXISTS "${VPN_NIMO_PROFILE_FILE}")
  message(FATAL_ERROR "No service profile named '${VPN_NIMO_PROFILE}' (${VPN_NIMO_PROFILE_FILE})")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VPN_NIMO_PROFILE_FILE}")
file(READ "${VPN_NIMO_PROFILE_FILE}" _profile_json)
string(JSON VPN_NIMO_SITE_URL_PREFIX GET "${_profile_json}" "api-path")
string(JSON VPN_NIMO_SUPPORT_EMAIL GET "${_profile_json}" "support-email")
string(JSON VPN_NIMO_VPN_SERVER_SUFFIX GET "${_profile_json}" "vpn-server-suffix")
configure_file("${CMAKE_SOURCE_DIR}/cmake/service_profile.h.in"
               "${CMAKE_BINARY_DIR}/generated/service_profile.h" @ONLY)
add_library(nimo_service_profile INTERFACE)
target_include_directories(nimo_service_profile INTERFACE "${CMAKE_BINARY_DIR}/generated")
