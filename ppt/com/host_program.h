// Handing a document to the presentation program itself, the way the desktop
// starts it when the running host will not open it: the program from the
// host's install folder (the program's bin folder when the host names none),
// started through the shell with the document as its one argument.
#pragma once

#include <string>

// The document as the host's open call expects it: hosts from 2013 on want it
// in double quotes, older ones as it stands.
std::wstring QuotePathForHost(const std::wstring& path, int officeVersionType);

// True when the program was started.
bool StartHostProgram(const std::wstring& installFolder, const std::wstring& document);
