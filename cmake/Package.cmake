# The Debian package: what `cmake --install` lays out, under /usr, with its run-time dependencies worked out
# from the binary's libraries plus the font the game loads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ridecity)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ridecity developers")
set(CPACK_PACKAGE_CONTACT "Ridecity developers <games@ridecity.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle city game of cars and passengers")
set(CPACK_PACKAGE_DESCRIPTION
    "Buy cars in the shop; passengers walk to parked cars, the cars drive their routes through the\nstreets of three city levels and earn money while they drive.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
# SDL opens the GL libraries at run time, so the shared-library scan cannot see them; Mesa's driver works everywhere.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
