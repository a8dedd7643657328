/*
 * Turns directory and leaf strings into one absolute path text and keeps it with a status. SetTo
 * and Append both go through ComposePath, which joins the pieces, splits them into components and
 * rebuilds the text. A stored path therefore starts with a single slash and ends in one only when
 * it is the root. The accessors rely on this form, and on fPath being empty whenever fStatus is
 * not B_OK.
 */
#include <Path.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

status_t CurrentDirectory(std::string* out)
{
	char buffer[PATH_MAX];
	if (getcwd(buffer, sizeof(buffer)) == NULL)
		return status_from_errno(errno);
	*out = buffer;
	return B_OK;
}

// Splits text into its components, dropping empty ones and "."; resolves
// ".." against the components before it when normalize is set.
status_t SplitComponents(const std::string& text, bool normalize, std::vector<std::string>* parts)
{
	size_t start = 0;
	// With <=, a trailing slash gives one last empty part, which is dropped; start then becomes
	// size() + 1 and ends the loop.
	while (start <= text.size()) {
		size_t end = text.find('/', start);
		if (end == std::string::npos)
			end = text.size();
		std::string part = text.substr(start, end - start);
		start = end + 1;
		if (part.empty() || part == ".")
			continue;
		if (part.size() > B_FILE_NAME_LENGTH - 1)
			return B_NAME_TOO_LONG;
		if (normalize && part == "..") {
			// At the root ".." has nothing to remove, so "/../a" gives "/a".
			if (!parts->empty())
				parts->pop_back();
			continue;
		}
		parts->push_back(std::move(part));
	}
	return B_OK;
}

status_t ComposePath(const char* dir, const char* leaf, bool normalize, std::string* out)
{
	if (dir == NULL || dir[0] == '\0' || (leaf != NULL && leaf[0] == '/'))
		return B_BAD_VALUE;

	std::string text;
	if (dir[0] != '/') {
		status_t status = CurrentDirectory(&text);
		if (status != B_OK)
			return status;
		text += '/';
	}
	text += dir;
	if (leaf != NULL && leaf[0] != '\0')
		text.append("/").append(leaf);

	std::vector<std::string> parts;
	status_t status = SplitComponents(text, normalize, &parts);
	if (status != B_OK)
		return status;

	std::string result;
	for (const std::string& part : parts)
		result.append("/").append(part);
	if (result.empty())
		result.push_back('/');
	// Measured after the rebuild, so long input still fits if its dropped parts bring it down to
	// 1023 characters.
	if (result.size() > B_PATH_NAME_LENGTH - 1)
		return B_NAME_TOO_LONG;
	*out = std::move(result);
	return B_OK;
}

}  // namespace

BPath::BPath() : fStatus(B_NO_INIT) {}

BPath::BPath(const char* dir, const char* leaf, bool normalize) : fStatus(B_NO_INIT)
{
	SetTo(dir, leaf, normalize);
}

BPath::~BPath() = default;

status_t BPath::InitCheck() const
{
	return fStatus;
}

status_t BPath::SetTo(const char* dir, const char* leaf, bool normalize)
{
	// Built apart from fPath, because dir may point into this object's own text, as in
	// path.SetTo(path.Path(), "x").
	std::string result;
	fStatus = ComposePath(dir, leaf, normalize, &result);
	fPath = fStatus == B_OK ? std::move(result) : std::string();
	return fStatus;
}

void BPath::Unset()
{
	fPath.clear();
	fStatus = B_NO_INIT;
}

status_t BPath::Append(const char* path, bool normalize)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || path[0] == '\0')
		return B_OK;

	std::string result;
	status_t status = ComposePath(fPath.c_str(), path, normalize, &result);
	if (status == B_OK)
		fPath = std::move(result);
	return status;
}

const char* BPath::Path() const
{
	return fStatus == B_OK ? fPath.c_str() : NULL;
}

const char* BPath::Leaf() const
{
	if (fStatus != B_OK)
		return NULL;
	// In "/a/b" the last slash is at 2, so this points at "b"; for "/" it points at the
	// terminating NUL.
	return fPath.c_str() + fPath.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
	if (parent == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;

	size_t slash = fPath.rfind('/');
	// "/a/b" gives "/a", while "/a" has its slash at 0 and needs the explicit "/".
	return parent->SetTo(slash == 0 ? "/" : fPath.substr(0, slash).c_str());
}

bool BPath::operator==(const BPath& other) const
{
	return fStatus == other.fStatus && fPath == other.fPath;
}

bool BPath::operator==(const char* path) const
{
	if (path == NULL || fStatus != B_OK)
		return path == NULL && fStatus != B_OK;
	return fPath == path;
}
