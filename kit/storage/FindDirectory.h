#ifndef _FIND_DIRECTORY_H
#define _FIND_DIRECTORY_H

// The platform's well-known directories, mapped onto the XDG base
// directories of the current user:
//   B_USER_DIRECTORY                              $HOME
//   B_USER_SETTINGS_DIRECTORY, B_USER_CONFIG_...  $XDG_CONFIG_HOME, else ~/.config
//   B_USER_FONTS_DIRECTORY                        $XDG_DATA_HOME/fonts, else ~/.local/share/fonts
//   B_TRASH_DIRECTORY                             $XDG_DATA_HOME/Trash, else ~/.local/share/Trash
//   B_DESKTOP_DIRECTORY                           ~/Desktop
// An XDG variable that is empty or not absolute is ignored, as the XDG rules
// say. Without an absolute $HOME the password database's home is used.
// Other constants give B_BAD_VALUE.
//
// Safe to call from any thread as long as no thread changes the environment.

#include <Path.h>

class BVolume;

enum directory_which : int32 {
	B_DESKTOP_DIRECTORY = 0,
	B_TRASH_DIRECTORY,

	B_USER_DIRECTORY = 3000,
	B_USER_CONFIG_DIRECTORY,
	B_USER_ADDONS_DIRECTORY,
	B_USER_BOOT_DIRECTORY,
	B_USER_FONTS_DIRECTORY,
	B_USER_LIB_DIRECTORY,
	B_USER_SETTINGS_DIRECTORY,
	B_USER_DESKBAR_DIRECTORY,
};

// Sets path to the directory; with createIt, missing levels are made with
// mode 0700. volume is accepted for the platform's signature and must be
// NULL: Linux has one directory tree.
status_t find_directory(directory_which which, BPath* path, bool createIt = false,
                        BVolume* volume = NULL);

#endif  // _FIND_DIRECTORY_H
