# System libraries the program loads on its first call into them rather than
# at its start. The file and print dialogs (comdlg32, which brings the print
# spooler and its connection to the print system with it) and the shell are
# needed only when the user exports, prints or opens a link, yet loading them
# cost the calculator's start-up under Wine about 40 ms, a fifth of the bare
# dialog's whole start-up.
#
# An import library of the delay-loading kind is made with dlltool from the
# names in the toolchain's own import library; mingw-w64's runtime carries the
# loader it calls (__delayLoadHelper2). A target links the result in place of
# the library itself:
#
#   loancalc_delay_loaded(comdlg32)   # then: target_link_libraries(... comdlg32_delayed)
#   loancalc_delay_loaded(winspool winspool.drv)   # a file name other than <name>.dll
#
# Windows build only.

function(loancalc_delay_loaded dll)
  set(name ${dll}_delayed)
  set(file ${dll}.dll)
  if(ARGC GREATER 1)
    set(file ${ARGV1})
  endif()
  if(TARGET ${name})
    return()
  endif()
  find_library(LOANCALC_IMPLIB_${dll} NAMES ${dll} REQUIRED)
  execute_process(COMMAND ${CMAKE_NM} ${LOANCALC_IMPLIB_${dll}} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "__imp_[A-Za-z0-9_]+" imports "${symbols}")
  list(TRANSFORM imports REPLACE "^__imp_" "")
  list(REMOVE_DUPLICATES imports)
  list(SORT imports)
  if(NOT imports)
    message(FATAL_ERROR "no functions found in ${LOANCALC_IMPLIB_${dll}}")
  endif()
  list(JOIN imports "\n" exports)
  set(dir ${CMAKE_BINARY_DIR}/delay_load)
  file(CONFIGURE OUTPUT ${dir}/${dll}.def CONTENT "LIBRARY ${file}\nEXPORTS\n${exports}\n")
  set(library ${dir}/lib${name}.a)
  add_custom_command(OUTPUT ${library}
                     COMMAND ${CMAKE_DLLTOOL} --input-def ${dir}/${dll}.def --dllname ${file}
                             --output-delaylib ${library}
                     DEPENDS ${dir}/${dll}.def
                     COMMENT "Delay-loading import library for ${file}")
  add_custom_target(${name}_library DEPENDS ${library})
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${library})
  add_dependencies(${name} ${name}_library)
endfunction()
