# CLI11, the command-line parser of kelvkb: Debian's header-only libcli11-dev. The cross
# builds take the same headers, copied alone into the build tree so that the MinGW
# compiler never sees the rest of the host's /usr/include.
find_path(NUV_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  NO_DEFAULT_PATH)
if(NOT NUV_CLI11_INCLUDE)
  message(FATAL_ERROR "CLI11 not found: install libcli11-dev (tools/install-deps.sh)")
endif()
set(NUV_CLI11_COPY ${CMAKE_BINARY_DIR}/cli11/include)
file(COPY ${NUV_CLI11_INCLUDE}/CLI DESTINATION ${NUV_CLI11_COPY})
add_library(nuv_cli11 INTERFACE)
target_include_directories(nuv_cli11 SYSTEM INTERFACE ${NUV_CLI11_COPY})
add_library(CLI11::CLI11 ALIAS nuv_cli11)
