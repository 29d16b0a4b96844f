// What the decoders call outside themselves, reduced to nothing: no log lines,
// and file paths pass as they are (no file is read).
#include <string>

#include "core/log/log.h"
#include "core/text/program_paths.h"

void WriteLog(const wchar_t*, int, int, const wchar_t*, ...) {}

std::filesystem::path ToFsPath(const std::wstring& path) { return std::filesystem::path(path); }
