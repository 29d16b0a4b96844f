// The list of files chosen for upload in the desktop's file manager, handed to
// the program on its command line after "RHUploadSelectedFiles=". A copy that
// forwards its command line sets it before sending it on; the running program
// sets it on its upload-list thread. The two never run in one process, so the
// values need no lock.
#pragma once

#include <string>

extern std::wstring g_strExplorerUploadList;
extern int g_bExplorerUploadList;

inline constexpr wchar_t kUploadListKey[] = L"RHUploadSelectedFiles=";

// The list after the key (found without regard to case) up to the end of the
// line, without the quote that closes the argument; empty without the key.
std::wstring ParseRHUploadSelectedFiles(const std::wstring& commandLine);

// The upload-list thread's work: the list handed to the upload window when the
// command line carries the key in exactly this case. Returns 1.
unsigned RunUploadListThread(const std::wstring& commandLine);
