# Makes the text files of the packages (cmake -P, from cmake/packaging.cmake).
#   MODE=guide  INPUT=README.md  OUTPUT=README.txt
#     The user guide: the README up to the line "<!-- end of the user guide -->",
#     pictures left out, UTF-8 with a byte order mark, CRLF line ends.
#   MODE=ini    INPUT=loancalc.ini.in  OUTPUT=loancalc.ini
#     The portable settings file: converted from UTF-8 to GBK, the code page
#     the program writes it in, with CRLF line ends.
cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" _text)
string(REPLACE "\r\n" "\n" _text "${_text}")

if(MODE STREQUAL "guide")
  set(_marker "<!-- end of the user guide -->")
  string(FIND "${_text}" "${_marker}" _end)
  if(_end LESS 0)
    message(FATAL_ERROR "${INPUT} has no line ${_marker}")
  endif()
  string(SUBSTRING "${_text}" 0 ${_end} _text)
  # A line holding only a picture goes, with the blank line after it.
  string(REGEX REPLACE "!\\[[^]\n]*\\]\\([^)\n]*\\)\n\n?" "" _text "${_text}")
  string(STRIP "${_text}" _text)
  string(REPLACE "\n" "\r\n" _text "${_text}")
  string(ASCII 239 187 191 _byte_order_mark)
  file(WRITE "${OUTPUT}" "${_byte_order_mark}${_text}\r\n")
elseif(MODE STREQUAL "ini")
  string(REPLACE "\n" "\r\n" _text "${_text}")
  file(WRITE "${OUTPUT}.utf8" "${_text}")
  execute_process(COMMAND iconv -f UTF-8 -t GBK "${OUTPUT}.utf8" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE _result)
  file(REMOVE "${OUTPUT}.utf8")
  if(NOT _result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "iconv could not convert ${INPUT} to GBK")
  endif()
else()
  message(FATAL_ERROR "MODE must be guide or ini")
endif()
