# GoogleTest for both builds. The native build uses the system's libraries; the
# windows build compiles the sources Debian ships in /usr/src/googletest.
if(WIN32)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own texts are not GBK, and <chrono> has a "µs" that GBK
  # cannot hold: the library keeps the compiler's default execution charset.
  foreach(lib gtest gtest_main gmock gmock_main)
    target_compile_options(${lib} PRIVATE -fexec-charset=UTF-8)
  endforeach()
  # Newer GoogleTest sources define these aliases themselves.
  foreach(lib gtest gtest_main gmock)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# loancalc_test(name sources... LIBS libs...): one GoogleTest program. In the
# native build each of its test cases is a CTest test of its own. In the
# windows build the whole program is one CTest test of the same name, run
# under Wine by loancalc_wine_test (a Wine process per test case would cost
# more than most cases take); its main (tests/support/wine_test_main.cpp)
# puts its windows on a Wine desktop of its own.
function(loancalc_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  loancalc_warnings(${name})
  if(WIN32)
    target_link_libraries(${name} PRIVATE ${T_LIBS} wine_test_main GTest::gtest GTest::gmock)
    loancalc_wine_test(${name} PROGRAM ${name})
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# loancalc_wine_test(test PROGRAM target [FILTER filter] [LOCALE locale]
#                    [DPI dpi] [FONTS calculator] [TIMEOUT seconds]
#                    [ARGS args...])
#
# The windows test program `target` as the CTest test `test`, under Wine
# (scripts/wine-run) in a Wine prefix and on an X display of its own: the
# prefix, ${CMAKE_BINARY_DIR}/wine/<test>, is a fresh copy of one booted
# prefix at every run (the wine_prefix_template test boots that one first,
# once per Wine), so what a test stores in its registry is its own, and no two
# tests share a pointer, a keyboard focus or a clipboard. So the windows tests
# need no resource locks and run side by side (ctest -j); the display and the
# prefix's programs stop when the test's program ends.
#
#   FILTER   --gtest_filter; each of its patterns must match a test of the
#            program's sources, or the configure fails
#   LOCALE   the Unix locale Wine runs under (default zh_CN.UTF-8)
#   DPI      the display's DPI, Wine's LogPixels (default 96)
#   FONTS    calculator: the dialog fonts scripts/run-calculator.sh gives the
#            calculator instead of Wine's own
#   ARGS     further arguments of the program (after the filter)
function(loancalc_wine_test test)
  cmake_parse_arguments(W "" "PROGRAM;FILTER;LOCALE;DPI;FONTS;TIMEOUT" "ARGS" ${ARGN})
  if(NOT W_PROGRAM)
    message(FATAL_ERROR "loancalc_wine_test(${test}): PROGRAM is required")
  endif()
  if(NOT W_TIMEOUT)
    set(W_TIMEOUT 300)
  endif()
  set(args)
  if(DEFINED W_FILTER)
    loancalc_check_gtest_filter(${W_PROGRAM} "${W_FILTER}")
    set(args "--gtest_filter=${W_FILTER}")
  endif()
  add_test(NAME ${test} COMMAND ${W_PROGRAM} ${args} ${W_ARGS})
  set(env "LOANCALC_WINEPREFIX=${CMAKE_BINARY_DIR}/wine/${test}" LOANCALC_WINE_FRESH=1 LOANCALC_OWN_DISPLAY=1)
  if(W_LOCALE)
    list(APPEND env "LOANCALC_LOCALE=${W_LOCALE}")
  endif()
  if(W_DPI)
    list(APPEND env "LOANCALC_WINE_DPI=${W_DPI}")
  endif()
  if(W_FONTS)
    list(APPEND env "LOANCALC_WINE_FONTS=${W_FONTS}")
  endif()
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "${env}"
    FIXTURES_REQUIRED wine_prefix_template
    LABELS wine
    TIMEOUT ${W_TIMEOUT})
endfunction()

# The booted prefix the Wine tests' prefixes are copied from (scripts/wine-env.sh).
if(WIN32)
  add_test(NAME wine_prefix_template
           COMMAND bash -c "source \"$1\" && loancalc_wine_template" bash ${PROJECT_SOURCE_DIR}/scripts/wine-env.sh)
  set_tests_properties(wine_prefix_template PROPERTIES FIXTURES_SETUP wine_prefix_template LABELS wine TIMEOUT 300)
endif()

# Fails the configure when a pattern of the GoogleTest filter `filter` (the
# ones to run, and after a '-' the ones to leave out, ':' between them) matches
# no test case TEST(Suite, Name) or TEST_F(Suite, Name) in the sources of
# `target`: a renamed test would otherwise slip out of the filter unnoticed.
# The sources are configure dependencies, so a rename reconfigures.
function(loancalc_check_gtest_filter target filter)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(names)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} text)
    set(ws "[ \t\r\n]*")
    string(REGEX MATCHALL "TEST(_F)?\\(${ws}[A-Za-z0-9_]+${ws},${ws}[A-Za-z0-9_]+${ws}\\)" found "${text}")
    foreach(test IN LISTS found)
      string(REGEX REPLACE "^TEST(_F)?\\(${ws}([A-Za-z0-9_]+)${ws},${ws}([A-Za-z0-9_]+).*" "\\2.\\3" test "${test}")
      list(APPEND names ${test})
    endforeach()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "${target}: no TEST or TEST_F found in its sources for the filter \"${filter}\"")
  endif()
  string(REPLACE "-" ";-;" parts "${filter}")
  string(REPLACE ":" ";" parts "${parts}")
  foreach(pattern IN LISTS parts)
    if(pattern STREQUAL "-" OR pattern STREQUAL "")
      continue()
    endif()
    # The pattern's wildcards as a regular expression (names hold no other
    # character special to one but the dot).
    string(REPLACE "." "\\." regex "${pattern}")
    string(REPLACE "*" ".*" regex "${regex}")
    string(REPLACE "?" "." regex "${regex}")
    set(matched FALSE)
    foreach(test IN LISTS names)
      if(test MATCHES "^${regex}$")
        set(matched TRUE)
        break()
      endif()
    endforeach()
    if(NOT matched)
      message(FATAL_ERROR "${target}: the filter pattern \"${pattern}\" (of \"${filter}\") matches none of its tests")
    endif()
  endforeach()
endfunction()
