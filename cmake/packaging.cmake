# The packages of the windows build, through CPack:
#   cmake --build --preset windows --target package
# gives in build/windows/packages/
#   loancalc-<version>-win64-setup.exe     64-bit NSIS installer, per user, in Simplified Chinese
#   loancalc-<version>-win64-portable.zip  loancalc.exe, the user guide and loancalc.ini (portable mode)
#   SHA256SUMS                             both packages' SHA-256 sums, as sha256sum -c reads them
#   loancalc-<version>-win64.debug         the shipped program's debug symbols
# The installer's script is cmake/nsis/NSIS.template.in.
if(NOT WIN32)
  return()
endif()

# The program as it ships: stripped of its debug information (13.8 MB with
# it, 1.4 MB without), which goes into a symbols file beside the packages
# instead; a debugger finds it through the program's debug link when it lies
# beside loancalc.exe. The build tree's loancalc.exe keeps its symbols.
set(_program ${PROJECT_BINARY_DIR}/packaging/loancalc.exe)
set(_symbols_name loancalc-${PROJECT_VERSION}-win64.debug)
set(_symbols ${PROJECT_BINARY_DIR}/packages/${_symbols_name})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging ${PROJECT_BINARY_DIR}/packages)
add_custom_command(OUTPUT ${_program} ${_symbols}
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:loancalc> ${_symbols}
  COMMAND ${CMAKE_STRIP} --strip-all -o ${_program} $<TARGET_FILE:loancalc>
  COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${_symbols_name} ${_program}
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packages
  DEPENDS loancalc
  COMMENT "Stripped loancalc.exe for the packages, its symbols in ${_symbols_name}")

# The user guide as a plain text file for Notepad, made from the part that
# opens the README (cmake/guide_text.py): headings as lines, tables as
# aligned columns, no Markdown markup; UTF-8 with a byte order mark, CRLF.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(_guide ${PROJECT_BINARY_DIR}/packaging/README.txt)
add_custom_command(OUTPUT ${_guide}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/guide_text.py ${PROJECT_SOURCE_DIR}/README.md ${_guide}
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/guide_text.py
  COMMENT "User guide README.txt")
# The portable package's loancalc.ini: GBK, as the program writes it, CRLF.
set(_portable_ini ${PROJECT_BINARY_DIR}/packaging/loancalc.ini)
add_custom_command(OUTPUT ${_portable_ini}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/res/portable/loancalc.ini.in
          -DOUTPUT=${_portable_ini} -P ${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/res/portable/loancalc.ini.in ${PROJECT_SOURCE_DIR}/cmake/package_texts.cmake
  COMMENT "Portable settings file loancalc.ini")
add_custom_target(package_files ALL DEPENDS ${_program} ${_symbols} ${_guide} ${_portable_ini})

# Everything in one folder: the installer installs the component "program",
# the portable package adds "portable".
install(PROGRAMS ${_program} DESTINATION . COMPONENT program)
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
# The welcome and finish pages' picture at 100 %, 150 % and 200 %.
set(CPACK_LOANCALC_WIZARD_BITMAP ${PROJECT_SOURCE_DIR}/res/images/wizard.bmp)
set(CPACK_LOANCALC_WIZARD_BITMAP_150 ${PROJECT_SOURCE_DIR}/res/images/wizard_150.bmp)
set(CPACK_LOANCALC_WIZARD_BITMAP_200 ${PROJECT_SOURCE_DIR}/res/images/wizard_200.bmp)
# The installer's own version resource needs four numbers.
set(CPACK_LOANCALC_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${LOANCALC_VERSION_PATCH}.0")
set(CPACK_LOANCALC_COPYRIGHT "版权所有 (C) ${LOANCALC_COMPANY}")

include(CPack)
