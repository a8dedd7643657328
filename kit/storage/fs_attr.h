#ifndef _FS_ATTR_H
#define _FS_ATTR_H

// What BNode::GetAttrInfo tells about one attribute of a node.

#include <sys/types.h>

#include <SupportDefs.h>

struct attr_info
{
	uint32 type;  // the type code stored with the value
	off_t size;   // the value's length in bytes
};

#endif  // _FS_ATTR_H
