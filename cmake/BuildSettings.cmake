# The About window's two build-time settings, and where the program finds its
# own help page. Included by dialogs/CMakeLists.txt after GNUInstallDirs.
#
#   cmake --preset release -DHOME_PAGE=https://example.org/vantarel/ \
#         -DCREDIT_LINE="Vantarel by Example Ltd"

set(CREDIT_LINE "Vantarel by the Vantarel developers" CACHE STRING
    "The About window's credit line")
set(HOME_PAGE "" CACHE STRING
    "The About window's web page, an absolute URL; empty for the program's own help page")

# The texts go into a C header: a control character would break it, and the
# address is refused rather than escaped, since a URL needs neither quotes
# nor backslashes, and one that starts with "-" could be read as an option.
string(ASCII 1 first_control)
string(ASCII 31 last_control)
string(ASCII 127 delete)
set(control_character "[${first_control}-${last_control}${delete}]")
if(CREDIT_LINE MATCHES "${control_character}")
  message(FATAL_ERROR "CREDIT_LINE must be one line of text without control characters")
endif()
if(NOT HOME_PAGE STREQUAL "" AND (NOT HOME_PAGE MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:[^\"\\ ]+$"
                                  OR HOME_PAGE MATCHES "${control_character}"))
  message(FATAL_ERROR "HOME_PAGE must be an absolute URL such as https://example.org/vantarel/ "
                      "(a scheme, a colon, no blanks, quotes or backslashes), or empty for the "
                      "program's own help page; it is \"${HOME_PAGE}\"")
endif()
string(REPLACE "\\" "\\\\" VANTAREL_CREDIT_LINE_LITERAL "${CREDIT_LINE}")
string(REPLACE "\"" "\\\"" VANTAREL_CREDIT_LINE_LITERAL "${VANTAREL_CREDIT_LINE_LITERAL}")

# The help page sits at the same place relative to the executable in the
# build tree as after installing (bin/../share/doc/vantarel/help.html), so one
# executable finds it in both, and an install into any prefix keeps working.
set(VANTAREL_HELP_PAGE_NAME help.html)
file(RELATIVE_PATH VANTAREL_HELP_PAGE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DOCDIR}/${VANTAREL_HELP_PAGE_NAME})
set(VANTAREL_INSTALLED_HELP_PAGE ${CMAKE_INSTALL_FULL_DOCDIR}/${VANTAREL_HELP_PAGE_NAME})
# The executable is built in the app folder's build directory (app/CMakeLists.txt).
cmake_path(ABSOLUTE_PATH VANTAREL_HELP_PAGE_FROM_BINDIR BASE_DIRECTORY ${PROJECT_BINARY_DIR}/app
           NORMALIZE OUTPUT_VARIABLE build_help_page)
set(VANTAREL_BUILD_HELP_PAGE ${build_help_page} CACHE INTERNAL "The build tree's help page")
cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${VANTAREL_BUILD_HELP_PAGE} NORMALIZE inside)
if(NOT inside)
  message(FATAL_ERROR "CMAKE_INSTALL_DOCDIR (${CMAKE_INSTALL_DOCDIR}) and CMAKE_INSTALL_BINDIR "
                      "(${CMAKE_INSTALL_BINDIR}) must both lie inside the install prefix: the "
                      "program finds its help page relative to itself")
endif()
