// Loading the attributes that mirror a settings file's data: they are listed,
// sorted by the entry each names, and laid over the message in one walk.

#include <SettingsFile.h>

#include <File.h>
#include <Log.h>

#include "AttributeOverlay.h"
#include "MirroredTypes.h"

status_t SettingsFile::_ApplyAttributes(BFile* file)
{
	// The data stands without its mirror: a list that cannot be read (one
	// past Linux's 64 KiB, a file system without attributes) loses only the
	// edits made in attributes.
	status_t status = file->RewindAttrs();
	if (status != B_OK) {
		log_error(
		    "settings file %s: its attributes cannot be listed (%s); the data is loaded "
		    "without them",
		    fPath.Path(), strerror_status(status));
		return B_ATTRIBUTES_INCOMPLETE;
	}

	AttributeOverlay overlay;
	char name[B_ATTR_NAME_LENGTH];
	while ((status = file->GetNextAttrName(name)) == B_OK) {
		attr_info info;
		status = file->GetAttrInfo(name, &info);
		// One removed since the list was taken is passed over.
		if (status == B_ENTRY_NOT_FOUND)
			continue;
		if (status != B_OK)
			return status;
		if (is_mirrored_type(info.type))
			overlay.Add(name, info);
	}
	if (status != B_ENTRY_NOT_FOUND)
		return status;
	return overlay.Apply(this, *file);
}
