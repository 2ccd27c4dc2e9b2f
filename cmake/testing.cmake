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

# loancalc_test(name sources... LIBS libs...): one test executable, each test
# case its own CTest test. Under the windows build CTest runs it through Wine.
function(loancalc_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  loancalc_warnings(${name})
  if(WIN32)
    # Its main puts its windows on a Wine desktop of its own.
    target_link_libraries(${name} PRIVATE ${T_LIBS} wine_test_main GTest::gtest GTest::gmock)
    # One Wine process per executable: starting Wine per test case costs too much.
    add_test(NAME ${name} COMMAND ${name})
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
