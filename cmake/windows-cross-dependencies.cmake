# The libraries of the Windows build, made from what the Linux machine carries: GoogleTest from
# its source package, compiled with the mingw-w64 toolchain, and the header-only JSON library.
# Included instead of the find_package calls when cross-compiling for Windows.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
foreach(library IN ITEMS gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()

# Only the library's own folder is copied: pointing the cross compiler at /usr/include would let
# the Linux C library's headers shadow mingw's.
find_path(NIMO_NLOHMANN_JSON_ROOT nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(nimo_json_include "${CMAKE_BINARY_DIR}/third-party/include")
file(COPY "${NIMO_NLOHMANN_JSON_ROOT}/nlohmann" DESTINATION "${nimo_json_include}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${nimo_json_include}"
                      INTERFACE_INCLUDE_DIRECTORIES "${nimo_json_include}")
