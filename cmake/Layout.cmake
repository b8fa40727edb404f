# Where the installed game keeps its files, and the same layout inside the build tree, so the binary finds its
# assets beside itself in both places and never through the source tree.
include(GNUInstallDirs)

set(RIDECITY_APP_ID com.ridecity.game)
set(RIDECITY_BINARY_NAME ridecity)
set(RIDECITY_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/ridecity)
# From the binary's folder to the assets, the same from <prefix>/bin and from the build tree's app/.
file(RELATIVE_PATH RIDECITY_ASSETS_RELATIVE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${RIDECITY_DATA_INSTALL_DIR})
set(RIDECITY_ASSETS_INSTALLED ${CMAKE_INSTALL_FULL_DATADIR}/ridecity)
cmake_path(ABSOLUTE_PATH RIDECITY_ASSETS_RELATIVE BASE_DIRECTORY ${CMAKE_BINARY_DIR}/app NORMALIZE
           OUTPUT_VARIABLE RIDECITY_BUILD_ASSETS_DIR)

# The build tree's copy of the assets, refreshed when a source file changes.
file(GLOB_RECURSE RIDECITY_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${RIDECITY_ASSETS_DIR} ${RIDECITY_ASSETS_DIR}/*)
set(copied_assets)
foreach(file ${RIDECITY_ASSET_FILES})
  add_custom_command(OUTPUT ${RIDECITY_BUILD_ASSETS_DIR}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${RIDECITY_ASSETS_DIR}/${file} ${RIDECITY_BUILD_ASSETS_DIR}/${file}
                     DEPENDS ${RIDECITY_ASSETS_DIR}/${file} VERBATIM)
  list(APPEND copied_assets ${RIDECITY_BUILD_ASSETS_DIR}/${file})
endforeach()
add_custom_target(ridecity_assets ALL DEPENDS ${copied_assets})
