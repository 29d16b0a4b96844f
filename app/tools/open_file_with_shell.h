// Hands a local document to the desktop's opener with the verb "open". Local
// files come from the teacher's folders, outside the program's cache, so only
// regular files that are documents go: a folder, a link, a program (any file
// with an execute bit), a script or a desktop entry is refused and logged,
// since the opener would run it instead of showing it.
#pragma once

#include <string>

// The reason a path may not be opened, empty when it may.
std::wstring WhyNotOpenable(const std::wstring& path);
bool OpenDocumentWithDesktop(const std::wstring& path);
