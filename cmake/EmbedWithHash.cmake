# Writes a C++ header that holds files' text, each with the SHA-256 of that text as a page's
# Content-Security-Policy names it ('sha256-' and the digest in base64), so that a page that
# writes the text inline and the hash in its policy cannot have one without the other.
# Usage: cmake -P EmbedWithHash.cmake -- HEADER NAME FILE [NAME FILE]...
#   each NAME becomes `inline constexpr InlineText NAME` (report/InlineText.h) in namespace
#   liftconv
cmake_minimum_required(VERSION 3.25)

# Standard base64 (with padding) of the bytes that HEX spells.
function(base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(at 0)
  while(at LESS length)
    # Three bytes (six hex digits) make four characters; fewer, padded with zero bits, make one
    # more character than they have bytes, then "=" to four.
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    string(SUBSTRING "${group}000000" 0 6 padded)
    math(EXPR bits "0x${padded}")
    math(EXPR written "${digits} / 2 + 1")
    foreach(index RANGE 3)
      if(index LESS written)
        math(EXPR sextet "(${bits} >> (18 - 6 * ${index})) & 63")
        string(SUBSTRING "${alphabet}" ${sextet} 1 character)
        string(APPEND text "${character}")
      else()
        string(APPEND text "=")
      endif()
    endforeach()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(arguments)
foreach(i RANGE 3 ${CMAKE_ARGC})
  if(i LESS CMAKE_ARGC AND NOT "${CMAKE_ARGV${i}}" STREQUAL "--")
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  endif()
endforeach()
list(POP_FRONT arguments header)
list(LENGTH arguments count)
math(EXPR odd "${count} % 2")
if(count EQUAL 0 OR odd)
  message(FATAL_ERROR "usage: cmake -P EmbedWithHash.cmake -- HEADER NAME FILE [NAME FILE]...")
endif()

set(delimiter "liftconv")
set(body "")
while(arguments)
  list(POP_FRONT arguments name file)
  file(READ "${file}" text)
  # A browser reads every line break as LF before it hashes an element's text; a checkout with
  # CR LF must give the same page and hash.
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\r" "\n" text "${text}")
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds )${delimiter}\", which ends a raw string")
  endif()
  string(SHA256 digest "${text}")
  base64_of_hex("${digest}" hash)
  get_filename_component(from "${file}" NAME)
  string(APPEND body "\n// ${from}\ninline constexpr InlineText ${name}{R\"${delimiter}(${text})${delimiter}\",\n"
                     "                                    \"'sha256-${hash}'\"};\n")
endwhile()

get_filename_component(script "${CMAKE_CURRENT_LIST_FILE}" NAME)
file(WRITE "${header}" "#pragma once
// Written by the build (cmake/${script}): texts a page writes inline, each with its source for
// the page's Content-Security-Policy.

#include \"report/InlineText.h\"

namespace liftconv {
${body}
}  // namespace liftconv
")
