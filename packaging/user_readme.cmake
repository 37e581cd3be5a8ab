# The README as installed for the user: the parts for developers (building,
# testing, benchmarks), each between "<!-- developers -->" and
# "<!-- /developers -->" lines, are left out, and the picture is the one
# installed beside it. Run as: cmake -DIN=README.md -DOUT=FILE -P user_readme.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${IN} text)
set(open_mark "<!-- developers -->\n")
set(close_mark "<!-- /developers -->\n")
string(LENGTH "${close_mark}" close_length)
string(FIND "${text}" "${open_mark}" start)
while(NOT start EQUAL -1)
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "${close_mark}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${IN}: a developers part is not closed")
  endif()
  string(SUBSTRING "${text}" 0 ${start} before)
  math(EXPR after_start "${end} + ${close_length}")
  string(SUBSTRING "${rest}" ${after_start} -1 after)
  set(text "${before}${after}")
  string(FIND "${text}" "${open_mark}" start)
endwhile()
string(REPLACE "](docs/backtest.svg)" "](backtest.svg)" text "${text}")
file(WRITE ${OUT} "${text}")
