# The one version of the program is the project() line's. The About box, the
# version resource, loancalc --version and the package names all take it from
# here, through the generated header loancalc_version.h (target
# loancalc_version) or these variables.
set(LOANCALC_PRODUCT_NAME "房贷计算器")
# The company is the name of the calculator's own registry key.
set(LOANCALC_COMPANY "Brackwell")
if(PROJECT_VERSION_PATCH STREQUAL "")
  set(LOANCALC_VERSION_PATCH 0)
else()
  set(LOANCALC_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/loancalc_version.h @ONLY)
add_library(loancalc_version INTERFACE)
target_include_directories(loancalc_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
