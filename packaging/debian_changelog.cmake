# CHANGELOG.md in the format Debian reads a native package's changelog in.
# Each release is a "## VERSION (YYYY-MM-DD)" heading followed by "- " items
# (continued on lines that start with blanks); anything else is left out.
# Run as: cmake -DIN=CHANGELOG.md -DOUT=FILE -DMAINTAINER="NAME <MAIL>" -P debian_changelog.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${IN} lines)
set(out "")
set(trailer "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][^ ]*) \\(([0-9-]+)\\)$")
    set(version ${CMAKE_MATCH_1})
    execute_process(COMMAND date -R -u -d "${CMAKE_MATCH_2} 12:00" OUTPUT_VARIABLE day
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND out "${trailer}sunday-spread-sage (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${day}\n\n")
  elseif(line MATCHES "^- (.*)$")
    string(APPEND out "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ +(.*)$" AND NOT trailer STREQUAL "")
    string(APPEND out "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(trailer STREQUAL "")
  message(FATAL_ERROR "${IN}: no release heading \"## VERSION (YYYY-MM-DD)\"")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUT} "${out}${trailer}")
