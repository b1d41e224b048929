# Installation (cmake --install) and the Debian package (cpack -G DEB).
# The binary finds its art in ../share/mindgym from its own location.
include(GNUInstallDirs)

set(MG_APP_ID org.mindgym.MindGym)

install(TARGETS mindgym RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS mindgym_http mindgym_audio LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/mindgym)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mindgym)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${MG_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${MG_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${CMAKE_SOURCE_DIR}/dist/${MG_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/${MG_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MG_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME mindgym)
set(CPACK_PACKAGE_VENDOR "The mindgym developers")
set(CPACK_PACKAGE_CONTACT "The mindgym developers <mindgym@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual brain-training game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY mindgym)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Dependencies from the libraries the binary links (dpkg-shlibdeps); the SVG
# loader of SDL2_image is linked in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(MG_BUILD_TESTS)
  add_test(NAME install_and_package
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_and_package PROPERTIES TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endif()
