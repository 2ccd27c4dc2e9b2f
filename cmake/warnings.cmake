# Warnings for the project's own targets.
#   loancalc_warnings(target)         every target
#   loancalc_strict_warnings(target)  platform-free code: conversions and casts too
function(loancalc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
endfunction()
function(loancalc_strict_warnings target)
  loancalc_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion -Wold-style-cast -Woverloaded-virtual)
endfunction()
