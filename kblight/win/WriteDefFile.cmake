# cmake -DCOMPILER=... -DSOURCE_DIR=... -DENTRIES=... -DDECORATED=ON|OFF -DOUTPUT=...
#   -P WriteDefFile.cmake
# Writes a .def file from the export list. DECORATED: every name with its 32-bit __stdcall
# decoration (the argument bytes after @), so the x86 import library binds the header's
# declarations; the library file exports every name undecorated (linked with --kill-at).
# Without: the plain names of x64, which has one calling convention and no decorations.
execute_process(
  COMMAND ${COMPILER} -E -P -x c++ -std=c++20 -I${SOURCE_DIR} ${ENTRIES}
  OUTPUT_VARIABLE expanded
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "KBLIGHT_DEF [A-Za-z0-9_]+ [0-9]+" entries "${expanded}")
string(REGEX MATCHALL "KBLIGHT_DEF" expected "${expanded}")
list(LENGTH entries count)
list(LENGTH expected listed)
if(count EQUAL 0 OR NOT count EQUAL listed)
  message(FATAL_ERROR "${listed} exports listed, ${count} of them with a name and byte count")
endif()
set(text "; The ${count} exports of the lighting library, from kblight/exports/ExportList.h.\n")
string(APPEND text "LIBRARY KELVKB_DLL\nEXPORTS\n")
foreach(entry IN LISTS entries)
  if(DECORATED)
    string(REGEX REPLACE "KBLIGHT_DEF ([A-Za-z0-9_]+) ([0-9]+)" "    \\1@\\2\n" line "${entry}")
  else()
    string(REGEX REPLACE "KBLIGHT_DEF ([A-Za-z0-9_]+) ([0-9]+)" "    \\1\n" line "${entry}")
  endif()
  string(APPEND text "${line}")
endforeach()
file(WRITE ${OUTPUT} "${text}")
