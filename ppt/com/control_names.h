// Shape names as the controller tells control kinds by them: a name holds a
// kind's text in any letter case ("WindowsMediaPlayer1", "qzcef2").
#pragma once

#include <string>

// True when name, lower-cased, contains lowerText (given in lower case).
bool NameHolds(const std::wstring& name, const wchar_t* lowerText);
