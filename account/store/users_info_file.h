// Setting\OfflineUserInfo.dat: the users-info cache as one JSON document,
// {"count", "usersinfo": [{"mapkey", "uid", "mode", ...}]}. The access token,
// the MAC key and the password verifier are stored protected for the current
// user, as base64 text. An entry whose protected fields do not open here (a
// file from another user or computer), or whose members have the wrong type,
// is left out when reading.
#pragma once

#include <string>

#include "account/store/user_info_snapshot.h"

std::wstring UsersInfoFilePath();

// Replaces `cache` with the file's entries; a missing file is created empty.
// False only when the file can be neither read nor created.
bool LoadUsersInfoFile(UsersInfoMap& cache);
// An empty cache leaves the file as it is. False when it cannot be written
// (the old file then stays whole).
bool SaveUsersInfoFile(const UsersInfoMap& cache);
