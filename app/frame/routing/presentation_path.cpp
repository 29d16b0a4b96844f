/*
 * Answers questions about a path from its text alone, without touching the disk, so a path need
 * not exist.
 */
#include "app/frame/routing/presentation_path.h"

namespace {

// The length test comes first because the unsigned subtraction would wrap for a path shorter than
// the suffix.
bool EndsWith(const std::wstring& path, const wchar_t* suffix) {
  const std::wstring tail(suffix);
  return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool IsOdpPath(const std::wstring& path) { return EndsWith(path, L".odp"); }
bool IsDpsPath(const std::wstring& path) { return EndsWith(path, L".dps"); }
bool IsPptPath(const std::wstring& path) { return EndsWith(path, L".ppt"); }
bool IsPptxPath(const std::wstring& path) { return EndsWith(path, L".pptx"); }
bool HasExtension(const std::wstring& path) { return path.find(L'.') != std::wstring::npos; }

bool IsCloudCoursePath(const std::wstring& path) {
  return path.find(L"ZVCloud\\Course") != std::wstring::npos || path.find(L"ZVCloud/Course") != std::wstring::npos;
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// With no dot, rfind gives npos and substr returns the whole text; "a.b.pptx" gives "a.b".
std::wstring StripExtension(const std::wstring& path) { return path.substr(0, path.rfind(L'.')); }
