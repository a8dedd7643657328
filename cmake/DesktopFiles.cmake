# What a desktop reads about the program, and what `cmake --install` puts
# where: the executable, its desktop entry, its icons and its help page.
# Included by app/CMakeLists.txt, after dialogs/ has included BuildSettings.cmake.

set(resources ${PROJECT_SOURCE_DIR}/app/resources)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The help page, copied beside the build tree's executable where the program
# looks for it (BuildSettings.cmake).
add_custom_command(
  OUTPUT ${VANTAREL_BUILD_HELP_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${resources}/help.html ${VANTAREL_BUILD_HELP_PAGE}
  DEPENDS ${resources}/help.html
  COMMENT "Copying the help page into the build tree"
  VERBATIM)

# The 16 and 32 pixel icons are drawn pixel by pixel as XPM; icon themes
# read PNG.
set(icons)
foreach(size 16 32)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${VANTAREL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND xpm-to-png ${resources}/vantarel-${size}.xpm ${png}
    DEPENDS xpm-to-png ${resources}/vantarel-${size}.xpm
    COMMENT "Making the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${icon_theme}/${size}x${size}/apps)
endforeach()
add_custom_target(vantarel_desktop_files ALL DEPENDS ${VANTAREL_BUILD_HELP_PAGE} ${icons})
add_dependencies(vantarel vantarel_desktop_files)

# The desktop entry carries the program's version in a key of its own:
# Version is the version of the desktop entry format it follows.
set(VANTAREL_DESKTOP_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/${VANTAREL_APP_ID}.desktop CACHE INTERNAL
    "The build tree's desktop entry, for the tests")
configure_file(${resources}/vantarel.desktop.in ${VANTAREL_DESKTOP_ENTRY} @ONLY)

install(TARGETS vantarel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VANTAREL_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${resources}/vantarel.svg DESTINATION ${icon_theme}/scalable/apps
        RENAME ${VANTAREL_APP_ID}.svg)
install(FILES ${resources}/help.html DESTINATION ${CMAKE_INSTALL_DOCDIR})
