# cmake/EmbedWithHash.cmake against hashes made by Python's hashlib and base64: texts of one, two
# and three bytes (each way base64 ends), CR LF and a lone CR read as LF as a browser reads them,
# an empty text, and a text that would end the raw string refused.
# Usage: cmake -DEMBED=cmake/EmbedWithHash.cmake -DWORK=FOLDER -P EmbedWithHashTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# name | text | its source, from: base64.b64encode(hashlib.sha256(TEXT).digest())
set(cases
  "One|a|'sha256-ypeBEsobvcr6wjGzmiPcTaeG7/gUfE5yuYB3ha/uSLs='"
  "Two|ab|'sha256-+44g/C5MPySMYMOb1lLzwTRymLuXe4tNWQO4UFViBgM='"
  "Three|abc|'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='"
  "Breaks|x\r\ny\rz|'sha256-bUIexLYjrzvdR60dYaYp6rjBH3vxmh5ZV2tfLu3nvvw='"
  "Empty||'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='")
set(arguments)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(LENGTH fields count)
  set(text "")
  if(count EQUAL 3)
    list(GET fields 1 text)
  endif()
  file(WRITE "${WORK}/${name}.txt" "${text}")
  list(APPEND arguments ${name} "${WORK}/${name}.txt")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -P ${EMBED} -- "${WORK}/Texts.h" ${arguments}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "EmbedWithHash failed: ${status}")
endif()
file(READ "${WORK}/Texts.h" header)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields -1 source)
  string(REGEX MATCH "InlineText ${name}{R\"liftconv\\(([^)]*)\\)liftconv\",[ \n]*\"([^\"]*)\"}"
         found "${header}")
  if(NOT CMAKE_MATCH_2 STREQUAL source)
    message(FATAL_ERROR "${name}: '${CMAKE_MATCH_2}', expected '${source}'\n${header}")
  endif()
endforeach()
string(FIND "${header}" "R\"liftconv(x\ny\nz)liftconv\"" breaks)
if(breaks EQUAL -1)
  message(FATAL_ERROR "the line breaks are not written as LF:\n${header}")
endif()

file(WRITE "${WORK}/Closing.txt" "a)liftconv\" b")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${EMBED} -- "${WORK}/Closing.h" Closing
                "${WORK}/Closing.txt" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "a text holding )liftconv\" was embedded")
endif()
