# Run by CPack on its staged files before the package is made: the binary, already
# stripped, loses the .comment (the compilers' versions) and .note sections as dh_strip
# takes them away.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_DIRECTORY}/kelvkb")
list(FILTER binaries INCLUDE REGEX "/bin/kelvkb$")
if(NOT binaries)
  message(FATAL_ERROR "no bin/kelvkb staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(binary ${binaries})
  execute_process(COMMAND "${CPACK_KELVKB_OBJCOPY}" --remove-section=.comment --remove-section=.note
    "${binary}" RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "${CPACK_KELVKB_OBJCOPY} failed on ${binary}")
  endif()
endforeach()
