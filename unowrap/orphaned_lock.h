// The office marks a document it has open with a lock file beside it, naming the
// user, the machine and the profile of that office, and refuses (or asks about)
// the document while the lock is there. An office that is killed leaves its
// locks behind, and each office the library starts has a profile of its own, so
// the next start takes such a lock for another user's and the document cannot
// be opened again. A lock is an orphan when an office of this library wrote it
// for this user on this machine and no office runs with that profile any more;
// any other lock is someone's and stays.
#pragma once

#include <filesystem>

namespace UNO {

// Removes the document's lock file when it is an orphan.
void RemoveOrphanedLock(const std::filesystem::path& document);

}  // namespace UNO
