# Test registration for both builds.
#
# Native: GoogleTest and Google Benchmark from the machine's packages.
# Windows: GoogleTest built from Debian's source package for the cross compiler;
# every Windows test runs under Wine on an Xvfb display through the harness in
# tests/harness (a CTest fixture prepares the prefix, the display and a persistent
# wineserver once per build tree).

if(WIN32)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Debian's googletest source package; GOOGLETEST_SOURCE_DIR names another copy.
  find_path(GOOGLETEST_SOURCE_DIR NAMES googletest/include/gtest/gtest.h
    PATH_SUFFIXES src/googletest NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(NUV_GTEST_MAIN gtest_main)
  set(NUV_GTEST gtest gmock)

  set(WINE_HARNESS ${CMAKE_SOURCE_DIR}/tests/harness/wine-harness.sh)
  set(WINE_HARNESS_STATE ${CMAKE_BINARY_DIR}/wine-harness)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_HARNESS};run)
  # The width of the programs built, for the registry view the test scripts use.
  math(EXPR NUV_WINE_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
else()
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  find_package(Threads REQUIRED)
  include(GoogleTest)
  set(NUV_GTEST_MAIN GTest::gtest_main)
  set(NUV_GTEST GTest::gtest GTest::gmock)
endif()

# nuv_add_gtest(<name> SOURCES ... [LIBS ...] [LABELS ...] [RESOURCE_LOCK ...]
#               [SCREEN default|wide] [TIMEOUT s])
# A GoogleTest program. Natively each test case becomes a CTest entry; on Windows the
# program is one CTest entry run under Wine with the harness fixture.
function(nuv_add_gtest name)
  cmake_parse_arguments(T "" "SCREEN;TIMEOUT" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${NUV_GTEST_MAIN} ${NUV_GTEST})
  if(WIN32)
    nuv_register_wine_test(${name} COMMAND $<TARGET_FILE:${name}>
      LABELS ${T_LABELS} RESOURCE_LOCK ${T_RESOURCE_LOCK} SCREEN ${T_SCREEN} TIMEOUT ${T_TIMEOUT})
  else()
    # Discovery passes properties through a command line that drops list separators,
    # so a native test carries one label: its own (e.g. threads) or "native".
    set(label native)
    if(T_LABELS)
      list(GET T_LABELS 0 label)
    endif()
    gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

# nuv_add_wine_script(<name> SCRIPT file [ARGS ...] [LABELS ...] [RESOURCE_LOCK ...]
#                     [SCREEN default|wide] [TIMEOUT s])
# A bash test that drives Windows programs from outside (screenshots, X input);
# it runs inside the harness environment and sources tests/harness/lib.sh.
function(nuv_add_wine_script name)
  cmake_parse_arguments(T "" "SCRIPT;SCREEN;TIMEOUT" "ARGS;LABELS;RESOURCE_LOCK" ${ARGN})
  nuv_register_wine_test(${name} COMMAND ${WINE_HARNESS} script ${T_SCRIPT} ${T_ARGS}
    LABELS ${T_LABELS} RESOURCE_LOCK ${T_RESOURCE_LOCK} SCREEN ${T_SCREEN} TIMEOUT ${T_TIMEOUT}
    NO_EMULATOR)
endfunction()

# Internal: one CTest entry that needs the Wine fixture of its screen profile.
function(nuv_register_wine_test name)
  cmake_parse_arguments(T "NO_EMULATOR" "SCREEN;TIMEOUT" "COMMAND;LABELS;RESOURCE_LOCK" ${ARGN})
  if(NOT T_SCREEN)
    set(T_SCREEN default)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  nuv_wine_fixture(${T_SCREEN})
  if(T_NO_EMULATOR)
    add_test(NAME ${name} COMMAND ${T_COMMAND})
  else()
    add_test(NAME ${name} COMMAND ${WINE_HARNESS} run ${T_COMMAND})
  endif()
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine-${T_SCREEN}
    LABELS "wine;${T_LABELS}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "WINE_HARNESS_STATE=${WINE_HARNESS_STATE};WINE_HARNESS_SCREEN=${T_SCREEN};WINE_HARNESS_BIN=${CMAKE_BINARY_DIR}/bin;WINE_HARNESS_BITS=${NUV_WINE_BITS};WINE_HARNESS_SOURCE=${CMAKE_SOURCE_DIR}")
  if(T_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
endfunction()

# The set-up and clean-up entries of one screen profile, declared once.
function(nuv_wine_fixture screen)
  get_property(done GLOBAL PROPERTY nuv_wine_fixture_${screen})
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY nuv_wine_fixture_${screen} TRUE)
  set(env "WINE_HARNESS_STATE=${WINE_HARNESS_STATE};WINE_HARNESS_SCREEN=${screen}")
  add_test(NAME wine-setup-${screen} COMMAND ${WINE_HARNESS} setup)
  add_test(NAME wine-cleanup-${screen} COMMAND ${WINE_HARNESS} cleanup)
  set_tests_properties(wine-setup-${screen} PROPERTIES
    FIXTURES_SETUP wine-${screen} ENVIRONMENT "${env}" TIMEOUT 600 LABELS wine)
  set_tests_properties(wine-cleanup-${screen} PROPERTIES
    FIXTURES_CLEANUP wine-${screen} ENVIRONMENT "${env}" TIMEOUT 120 LABELS wine)
endfunction()

# nuv_add_benchmark(<name> SOURCES ... [LIBS ...]): native only; built, never a test.
function(nuv_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT WIN32)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  endif()
endfunction()
