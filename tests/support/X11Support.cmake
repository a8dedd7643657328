# Test support for the desktop: a private Xvfb server and an X client that
# plays the user and the window manager.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)

add_library(test_x11 STATIC XvfbServer.cpp XClient.cpp XProgram.cpp XDesktop.cpp
  XWindowProperties.cpp)
target_include_directories(test_x11 PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_x11 PUBLIC kit_support PRIVATE PkgConfig::X11 PkgConfig::XTST)
vantarel_warnings(test_x11)

# Writes what a display shows as a PNG: x-screenshot DISPLAY OUT.png [X Y W H].
add_executable(x-screenshot XScreenshot.cpp)
target_link_libraries(x-screenshot PRIVATE test_x11 kit_display)
vantarel_warnings(x-screenshot)

# Plays the user on a display: x-input DISPLAY click:X,Y key:NAME type:TEXT.
add_executable(x-input XInput.cpp)
target_link_libraries(x-input PRIVATE test_x11)
vantarel_warnings(x-input)
