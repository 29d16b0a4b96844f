// The start text of the lab player: a JSON-like record in single quotes that
// names the lab file and who watches it. Whatever the path holds, it stays
// one value: backslashes, quotes and control characters are escaped.
#pragma once

#include <string>

// The text as a value between single quotes of the start text.
std::wstring EscapeLabText(const std::wstring& text);
// "##Beakron{'FullScreen':1,'LabPath':'<path>','TargetUser':'teacher' or 'student'}".
std::wstring LabStartText(const std::wstring& labPath, bool teacher);
