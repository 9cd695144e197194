# The Debian package, made by CPack from the install rules:
# cpack -G DEB in the build folder gives dotsmith_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dotsmith)
set(CPACK_PACKAGE_VENDOR "The Dotsmith developers")
set(CPACK_PACKAGE_CONTACT "The Dotsmith developers <developers@dotsmith.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bitmap font editor for microcontroller programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Dotsmith draws the bitmap fonts that microcontroller programs use, up to\n\
32 x 32 dots a character, and saves them as image maps: text files that are\n\
also BASIC source, one DATA line of hexadecimal bytes per character. The\n\
companion command dotsmith-cli checks, shows, imports, exports and renders\n\
image maps in a build.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its display plugins at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dotsmith.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only the program's own files: the tests' and benchmarks' targets install nothing.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
