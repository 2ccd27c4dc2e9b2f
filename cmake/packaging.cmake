# The packages of the windows build, through CPack:
#   cmake --build --preset windows --target package
# gives in build/windows/packages/
#   loancalc-<version>-win64-setup.exe     64-bit NSIS installer, per user, in Simplified Chinese
#   loancalc-<version>-win64-portable.zip  loancalc.exe, the user guide and loancalc.ini (portable mode)
#   SHA256SUMS                             both packages' SHA-256 sums, as sha256sum -c reads them
# The installer's script is cmake/nsis/NSIS.template.in.
if(NOT WIN32)
  return()
endif()

# The user guide as a text file: the Chinese part that opens the README,
# UTF-8 with a byte order mark and CRLF line ends, so that Notepad shows it
# right on every Windows.
set(_guide ${PROJECT_BINARY_DIR}/packaging/README.txt)
add_custom_command(OUTPUT ${_guide}
  COMMAND ${CMAKE_COMMAND} -DMODE=guide -DINPUT=${PROJECT_SOURCE_DIR}/README.md -DOUTPUT=${_guide}
          -P ${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake
  COMMENT "User guide README.txt")
# The portable package's loancalc.ini: GBK, as the program writes it, CRLF.
set(_portable_ini ${PROJECT_BINARY_DIR}/packaging/loancalc.ini)
add_custom_command(OUTPUT ${_portable_ini}
  COMMAND ${CMAKE_COMMAND} -DMODE=ini -DINPUT=${PROJECT_SOURCE_DIR}/res/portable/loancalc.ini.in
          -DOUTPUT=${_portable_ini} -P ${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/res/portable/loancalc.ini.in ${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake
  COMMENT "Portable settings file loancalc.ini")
add_custom_target(package_texts ALL DEPENDS ${_guide} ${_portable_ini})

# Everything in one folder: the installer installs the component "program",
# the portable package adds "portable".
install(TARGETS loancalc RUNTIME DESTINATION . COMPONENT program)
install(FILES ${_guide} DESTINATION . COMPONENT program)
install(FILES ${_portable_ini} DESTINATION . COMPONENT portable)

set(CPACK_PACKAGE_NAME loancalc)
set(CPACK_PACKAGE_VENDOR "${LOANCALC_COMPANY}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LOANCALC_PRODUCT_NAME}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY loancalc)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY loancalc)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/CPackProjectConfig.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake.in ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/sha256sums.cmake)

# The installer: our own script in place of CPack's, run through Debian's makensis.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -INPUTCHARSET UTF8)
set(CPACK_NSIS_DISPLAY_NAME "${LOANCALC_PRODUCT_NAME}")
set(CPACK_NSIS_PACKAGE_NAME "${LOANCALC_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME loancalc.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/images/loancalc.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/images/loancalc.ico)
# The installer's own version resource needs four numbers.
set(CPACK_LOANCALC_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${LOANCALC_VERSION_PATCH}.0")
set(CPACK_LOANCALC_COPYRIGHT "版权所有 (C) ${LOANCALC_COMPANY}")

include(CPack)
