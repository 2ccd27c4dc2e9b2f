# Makes the portable package's settings file (cmake -P, from cmake/packaging.cmake):
#   INPUT=loancalc.ini.in  OUTPUT=loancalc.ini
# converted from UTF-8 to GBK, the code page the program writes it in, with
# CRLF line ends. (The user guide README.txt is cmake/guide_text.py's.)
cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" _text)
string(REPLACE "\r\n" "\n" _text "${_text}")
string(REPLACE "\n" "\r\n" _text "${_text}")
file(WRITE "${OUTPUT}.utf8" "${_text}")
execute_process(COMMAND iconv -f UTF-8 -t GBK "${OUTPUT}.utf8" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE _result)
file(REMOVE "${OUTPUT}.utf8")
if(NOT _result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "iconv could not convert ${INPUT} to GBK")
endif()
