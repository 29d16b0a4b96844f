// The office save format a target path asks for, by its extension.
#pragma once

#include <string>

// 2 for ".pptx", 1 for ".ppt", 0 (the office's own format) for anything else;
// the extension's case does not matter, so "x.PPT" is a PowerPoint 97 file.
int DocumentFormatOfPath(const std::wstring& path);
