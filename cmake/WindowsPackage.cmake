# The Windows build's package: `cpack -G ZIP` gives liftconv-VERSION-win64.zip with liftconv.exe
# (static, needing only Windows' own DLLs), the page liftconv.html beside it (the window on
# Windows, built apart by Emscripten and named by LIFTCONV_WEB_PAGE), the README as text, the
# licence and the sample.
install(TARGETS liftconv RUNTIME DESTINATION . COMPONENT cli)
if(LIFTCONV_WEB_PAGE)
  if(NOT EXISTS ${LIFTCONV_WEB_PAGE})
    message(FATAL_ERROR "LIFTCONV_WEB_PAGE: no file ${LIFTCONV_WEB_PAGE}")
  endif()
  install(FILES ${LIFTCONV_WEB_PAGE} DESTINATION . RENAME liftconv.html COMPONENT cli)
else()
  message(WARNING "LIFTCONV_WEB_PAGE is not set: the ZIP will have no window (liftconv.html)")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt COMPONENT cli)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT cli)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright DESTINATION . RENAME LICENSE.txt
          COMPONENT cli)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/examples/cam1.txt DESTINATION examples COMPONENT cli)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME liftconv)
set(CPACK_PACKAGE_VENDOR "The liftconv developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME liftconv-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL cli)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
