# What `cmake --install` lays out: the binary, its assets, the menu entry, the icons and the AppStream file.
install(TARGETS ridecity_app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${RIDECITY_ASSETS_DIR}/ DESTINATION ${RIDECITY_DATA_INSTALL_DIR})
install(DIRECTORY ${RIDECITY_BUILD_ASSETS_DIR}/sounds DESTINATION ${RIDECITY_DATA_INSTALL_DIR})

set(RIDECITY_RELEASE_DATE 2026-12-23)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ridecity.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${RIDECITY_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ridecity.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${RIDECITY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${RIDECITY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${RIDECITY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the game's own renderer at build time, in the sizes desktops look for. The GL driver
# keeps memory to the end of a process; in the sanitizer build that is no reason to stop the build.
if(TARGET ridecity_icon)
  set(RIDECITY_ICON_SIZES 16 24 32 48 64 128 256 512)
  set(RIDECITY_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
  set(icon_files)
  foreach(size ${RIDECITY_ICON_SIZES})
    list(APPEND icon_files ${RIDECITY_ICON_DIR}/${size}x${size}/apps/${RIDECITY_APP_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
                     COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
                             $<TARGET_FILE:ridecity_icon> ${RIDECITY_ICON_DIR} ${RIDECITY_APP_ID} ${RIDECITY_ICON_SIZES}
                     DEPENDS ridecity_icon
                     COMMENT "Rendering the icons" VERBATIM)
  add_custom_target(ridecity_icons ALL DEPENDS ${icon_files})
  install(DIRECTORY ${RIDECITY_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
