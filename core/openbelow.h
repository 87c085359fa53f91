#pragma once

namespace velnor {

// Opens the file at below, a relative path of plain names (no "." or ".." steps), inside the open
// folder `folder` with flags, following no symbolic link on the way, the last name included: a
// name turned into a link since it was listed is not followed. One call to openat2 where the
// kernel has it, else (or for a path longer than PATH_MAX) one name at a time. -1 on failure,
// errno telling why: ELOOP for a link (ENOTDIR for one on the way walked by names). Safe to call
// from any thread, including one with a file table of its own.
int openBelow(int folder, const char* below, int flags);

} // namespace velnor
