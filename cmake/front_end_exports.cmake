# Writes the linker's dynamic list of the executable: every symbol the desktop module
# names, used or defined (its inline functions, class-wide values, vtables and type
# descriptions, which must resolve to the executable's own so there is one engine in the
# process). The executable exports those of them it defines, and nothing else.
# Run as: cmake -DNM=... -DMODULE=... -DOUTPUT=... -P front_end_exports.cmake
execute_process(COMMAND ${NM} --dynamic ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list the symbols of ${MODULE} with ${NM}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  # "ADDRESS TYPE NAME" or "TYPE NAME"; a versioned name ends in @VERSION.
  if(line MATCHES "([^ ]+)$")
    string(REGEX REPLACE "@.*" "" name "${CMAKE_MATCH_1}")
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
string(JOIN "\";\n  \"" body ${names})
set(text "{\n  \"${body}\";\n};\n")
# Written only when it changes, so an unchanged module links the executable no more.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
