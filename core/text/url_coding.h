// Percent-coding of 8-bit (UTF-8) text for addresses, in the three forms the
// program's peers expect. Results are wide strings.
#pragma once

#include <string>

// Blank -> "%20", plus -> "%2b"; with keepSlashAndEquals false also slash -> "%2f"
// and equals -> "%3d"; bytes 0x80..0xFF -> "%XX"; other ASCII bytes stay.
std::wstring UrlEncode(const std::string& text, bool keepSlashAndEquals);

// Everything but the RFC 3986 unreserved characters is coded.
std::wstring UrlEncodeComponent(const std::string& text);

// Decodes only escapes of letters, digits and a fixed set of punctuation; other
// escapes stay as they are. A plus sign becomes a blank.
std::wstring UrlDecode(const std::string& text);

// Form coding of the in-house HTTP library: blank -> "+", letters, digits and
// "-", "_", "." stay, every other byte -> "%XX". Null gives an empty string.
std::string FormUrlEncode(const char* text);

// For a form body whose value the peer takes as it stands: only "%", "&" and
// "+", which would change how the value decodes, become "%25", "%26", "%2B";
// every other byte stays.
std::string EscapeFormSeparators(const std::string& text);
