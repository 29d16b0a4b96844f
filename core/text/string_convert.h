// Conversions between the program's wide text and the 8-bit and 16-bit forms it
// meets at its boundaries: UTF-8 (JSON, HTTP, files, file names), the "ANSI"
// code page (GBK by default, for digests and files that older versions and the
// services expect) and UTF-16LE (byte streams and records).
//
// Every function is stateless and may be called from any thread. Like the
// system calls they replace, they report no errors: undecodable input becomes
// replacement characters, and text ends at its first NUL.
#pragma once

#include <string>

#include "platform/win/win_types.h"

inline constexpr UINT kDefaultAnsiCodePage = 936;

// The code page the ANSI conversions use; a setting of the program (default 936).
void SetAnsiCodePage(UINT codePage);
UINT GetAnsiCodePage();

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);
std::string Utf8ToAnsi(const std::string& text);
std::string AnsiToUtf8(const std::string& text);

// By-value workers with the same results as the functions above.
std::wstring DecodeUtf8(std::string text);
std::string EncodeUtf8(std::wstring text);
std::wstring DecodeAnsi(std::string text);
std::string EncodeAnsi(std::wstring text);

// UTF-16 as it lies in byte streams and records; characters beyond the basic
// plane become surrogate pairs and come back whole.
std::u16string WideToUtf16(const std::wstring& text);
std::wstring Utf16ToWide(const std::u16string& text);
