# What every target of the project shares, and the names other targets link it by.
#
# nuv::build_options carries the include root, the warnings, the Windows definitions and
# the sanitizer and fuzzer instrumentation. nuv_finish_targets() runs once every folder is
# read: each library and program defined in the project's folders links it, and each
# library gets its namespaced name, nuv::<target>, which the others link. A name with "::"
# must be a target, so a misspelt one fails when CMake generates the build instead of
# turning into a missing -l option at link time. Third-party targets (GoogleTest) keep
# their own options.

add_library(nuv_build_options INTERFACE)
add_library(nuv::build_options ALIAS nuv_build_options)

# One include root: every header is named by its path from the top of the tree.
target_include_directories(nuv_build_options INTERFACE ${PROJECT_SOURCE_DIR})

# A developer's own build may warn; a CI build (CI=true, as .ci/run sets) may not.
option(NUV_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (on in CI)" OFF)
if(NUV_WARNINGS_AS_ERRORS OR "$ENV{CI}")
  set(NUV_WERROR ON)
else()
  set(NUV_WERROR OFF)
endif()
target_compile_options(nuv_build_options INTERFACE -Wall -Wextra $<$<BOOL:${NUV_WERROR}>:-Werror>)

if(WIN32)
  target_compile_definitions(nuv_build_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  # Hardened as Microsoft's compiler builds by default: a stack protector in every function
  # with a local array or a local whose address is taken (/GS), and the string and memory
  # calls whose sizes the compiler knows checked (it needs optimisation, which the
  # presets have). The stack protector's libssp is linked in with the rest of the runtime
  # (-static, in the toolchain), so no DLL ships beside the programs. The linker's defaults
  # keep ASLR, high-entropy ASLR and DEP on.
  target_compile_options(nuv_build_options INTERFACE -fstack-protector-strong)
  target_compile_definitions(nuv_build_options INTERFACE _FORTIFY_SOURCE=2)
  target_link_options(nuv_build_options INTERFACE -fstack-protector-strong)
endif()

if(NUV_SANITIZE AND NOT WIN32)
  target_compile_options(nuv_build_options INTERFACE
    -fsanitize=${NUV_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(nuv_build_options INTERFACE -fsanitize=${NUV_SANITIZE})
  if(NUV_SANITIZE MATCHES "undefined")
    target_compile_options(nuv_build_options INTERFACE -fno-sanitize-recover=undefined)
  endif()
endif()

# The fuzzer steers by coverage, so every library it runs is instrumented.
if(KBLIGHT_FUZZER AND NOT WIN32)
  target_compile_options(nuv_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# nuv_finish_targets([folder]): links nuv::build_options into the libraries and programs
# of the folder and the project's folders below it, and names each library nuv::<target>.
# A project target links with the keyword form of target_link_libraries (PRIVATE, PUBLIC).
function(nuv_finish_targets)
  set(folder ${PROJECT_SOURCE_DIR})
  if(ARGC)
    set(folder ${ARGV0})
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE nuv::build_options)
    endif()
    if(type MATCHES "_LIBRARY$" AND NOT target STREQUAL nuv_build_options)
      add_library(nuv::${target} ALIAS ${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} NORMALIZE inside)
    if(inside)
      nuv_finish_targets(${subfolder})
    endif()
  endforeach()
endfunction()
