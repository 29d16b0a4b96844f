// What the save-then-act rules ask of a presentation's path or name. The
// suffix tests are exact (letter case included): a name ending in ".pptx" is
// no ".ppt" path, and neither is one ending in ".PPT". Empty text gives false.
#pragma once

#include <string>

bool IsOdpPath(const std::wstring& path);
bool IsDpsPath(const std::wstring& path);
bool IsPptPath(const std::wstring& path);
bool IsPptxPath(const std::wstring& path);
bool HasExtension(const std::wstring& path);
// The path lies in the cloud course cache ("ZVCloud\Course", letter case included).
bool IsCloudCoursePath(const std::wstring& path);
// The text after the last path separator; the whole text when it has none.
std::wstring FileNameOf(const std::wstring& path);
// The text before its last "."; the whole text when it has none.
std::wstring StripExtension(const std::wstring& path);
