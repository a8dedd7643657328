/*
 * Keeps one descriptor, its open status, the lock flag and the list of attribute names in step.
 * Opening goes through _SetDescriptor, which calls Unset first, so that nothing of the former node
 * survives. The other calls work on the descriptor rather than a path and need fStatus to be B_OK.
 */
#include <Node.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

BNode::BNode()
    : fDescriptor(-1), fStatus(B_NO_INIT), fLocked(false), fAttrsListed(false), fNextAttr(0)
{
}

BNode::BNode(const char* path) : BNode()
{
	SetTo(path);
}

BNode::~BNode()
{
	Unset();
}

status_t BNode::InitCheck() const
{
	return fStatus;
}

status_t BNode::SetTo(const char* path)
{
	Unset();
	if (path == NULL || path[0] == '\0') {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	// Non-blocking, so that opening a FIFO does not wait for a writer.
	int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	// errno is converted before _SetDescriptor runs, so a close inside it cannot change the error.
	_SetDescriptor(descriptor, descriptor < 0 ? status_from_errno(errno) : B_OK);
	return fStatus;
}

// May be called repeatedly: a descriptor of -1 is not closed.
void BNode::Unset()
{
	// Closing the descriptor also drops the lock.
	if (fDescriptor >= 0)
		close(fDescriptor);
	fDescriptor = -1;
	fStatus = B_NO_INIT;
	fLocked = false;
	fAttrsListed = false;
	fAttrNames.clear();
	fNextAttr = 0;
}

void BNode::_SetDescriptor(int descriptor, status_t status)
{
	Unset();
	fDescriptor = descriptor;
	fStatus = status;
}

status_t BNode::Lock()
{
	if (fStatus != B_OK)
		return fStatus;
	// flock would succeed again on a descriptor that already holds the lock, so the flag is what
	// refuses a second Lock.
	if (fLocked)
		return B_BUSY;
	// flock locks belong to the open file description, so another BNode of
	// the same node conflicts even inside this process.
	int result;
	do {
		result = flock(fDescriptor, LOCK_EX | LOCK_NB);
	} while (result < 0 && errno == EINTR);
	if (result < 0)
		return errno == EWOULDBLOCK ? B_BUSY : status_from_errno(errno);
	fLocked = true;
	return B_OK;
}

status_t BNode::Unlock()
{
	if (fStatus != B_OK)
		return fStatus;
	if (!fLocked)
		return B_BAD_VALUE;
	// When this fails, fLocked stays true and Unlock can be called again.
	if (flock(fDescriptor, LOCK_UN) < 0)
		return status_from_errno(errno);
	fLocked = false;
	return B_OK;
}

status_t BNode::Sync()
{
	if (fStatus != B_OK)
		return fStatus;
	return fsync(fDescriptor) < 0 ? status_from_errno(errno) : B_OK;
}

status_t BNode::GetStat(struct stat* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return fstat(fDescriptor, info) < 0 ? status_from_errno(errno) : B_OK;
}

status_t BNode::GetPermissions(mode_t* permissions) const
{
	if (permissions == NULL)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	// st_mode also holds the file type: 0100644 gives 0644.
	if (status == B_OK)
		*permissions = info.st_mode & 07777;
	return status;
}

status_t BNode::SetPermissions(mode_t permissions)
{
	if (fStatus != B_OK)
		return fStatus;
	return fchmod(fDescriptor, permissions & 07777) < 0 ? status_from_errno(errno) : B_OK;
}
