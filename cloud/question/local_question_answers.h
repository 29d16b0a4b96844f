// The bodies of the requests to the local question server and the tests of
// its answers. The "auth" member carries the teacher's login answer: as it
// parsed (null when it does not) for interaction and copy, and for the
// synchrony its "token" object, else the login object with "local_time"
// set to the login's time (no "auth" at all when the login is no object).
// Bodies are styled JSON in UTF-8; answers are read as UTF-8 throughout.
#pragma once

#include <string>

std::string BuildInteractionBody(const std::wstring& loginAnswer);
std::string BuildCopyBody(const std::wstring& loginAnswer, const std::wstring& packageFolder);
std::string BuildSyncBody(const std::wstring& loginAnswer, const std::wstring& loginTime, const std::wstring& path);

// Text "identifier" and "file_path" and a "result_code" of 0 or "0"; the copy's path.
bool ReadCopyAnswer(const char* body, int64_t length, std::wstring& filePath);
// Text "physic_path" and "title"; the posted tool's path.
bool ReadInteractionAnswer(const char* body, int64_t length, std::wstring& physicPath);
// An integer "result_code" of 0.
bool ReadSyncAnswer(const char* body, int64_t length);
