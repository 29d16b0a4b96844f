// The maker's localisation library: the text to show for a key, in the
// current language. The language is ORVASHOW_LANGUAGE ("zh_CN" or "en_US"),
// else zh_CN when LANG begins with "zh", else en_US. Each language ships its
// texts built in; language data in resource/Language/<code>.lang under the
// program folder ("KEY=text" a line, UTF-8, '#' for comments) replaces texts
// key by key. A key that neither knows is shown as the key itself.
//
// Loaded once, on the first call, from any thread; read-only afterwards.
#pragma once

#include <string>

std::wstring InternationalGetString(const char* key);
// The text as the library ships it for the current language, ignoring the
// language data: what a caller falls back to when the data's text is unusable.
std::wstring InternationalGetShippedString(const char* key);
