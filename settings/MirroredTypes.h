#ifndef MIRRORED_TYPES_H
#define MIRRORED_TYPES_H

// The plain types whose entries a settings file mirrors into attributes: the
// same set on saving and on loading. Nested messages are walked instead;
// every other type stays in the file's data only.

#include <algorithm>
#include <iterator>

#include <TypeConstants.h>

inline bool is_mirrored_type(type_code type)
{
	static const type_code kMirroredTypes[] = {
	    B_BOOL_TYPE,      B_CHAR_TYPE,   B_INT8_TYPE,    B_INT16_TYPE,  B_INT32_TYPE, B_INT64_TYPE,
	    B_UINT8_TYPE,     B_UINT16_TYPE, B_UINT32_TYPE,  B_UINT64_TYPE, B_FLOAT_TYPE, B_DOUBLE_TYPE,
	    B_OFF_T_TYPE,     B_SIZE_T_TYPE, B_SSIZE_T_TYPE, B_TIME_TYPE,   B_POINT_TYPE, B_RECT_TYPE,
	    B_RGB_COLOR_TYPE, B_STRING_TYPE, B_MIME_TYPE,
	};
	return std::find(std::begin(kMirroredTypes), std::end(kMirroredTypes), type) !=
	       std::end(kMirroredTypes);
}

#endif  // MIRRORED_TYPES_H
