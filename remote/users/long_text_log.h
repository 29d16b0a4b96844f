// Long answers (the interactive classroom's) go to the log in pieces, each a
// line of its own. A piece is as long as a log line can be and no longer, so
// the log cuts nothing off any piece and the whole text is there to read.
#pragma once

#include <string>

void LogLongText(const std::wstring& text);
