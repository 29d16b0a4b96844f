// Small text, number and identifier helpers used across the program. None
// keeps state between calls; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class TiXmlNode;
class TiXmlElement;

// New random identifiers; empty when no random bytes could be had.
std::string NewGuidString();  // 32 lower-case hex digits
std::string NewGuidBraced();  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case
std::string NewGuidDashed();  // the same without braces

// Milliseconds since 1970-01-01 00:00 UTC.
int64_t GetCurrentTimeMillis();

std::string IntToDecimalText(int32_t value);
// Lower-case hex, at least six digits; negative values in 32-bit two's complement.
std::string FormatHex6(int32_t value);
// Default stream format: six significant digits, exponent form when needed.
std::string DoubleToString(double value);
// The decimal integer at the start of the text; 0 when there is none.
int32_t ParseLeadingInt(const std::string& text);
// "1023 B", "1.00 KB", "1024.00 KB", "1.00 MB", "1.00 GB".
std::wstring FormatByteSize(uint32_t bytes);
// Without leading and trailing white space of the C locale (characters above 255 never count).
std::wstring TrimBothEnds(const std::wstring& text);

// "a=1&b=2&a=3&c" -> {a: 3, b: 2}: later keys win, pieces without "=" are skipped.
void ParseQueryString(const std::wstring& text, std::map<std::wstring, std::wstring>& values);

// Depth-first in document order over the node, its descendants and its
// following siblings with theirs; the first element named exactly name.
const TiXmlElement* FindXmlElement(const TiXmlNode* node, const std::string& name);
// The first child element of node named exactly name; null for a null node.
const TiXmlElement* FindChildElement(const TiXmlNode* node, const std::string& name);

// Two lower-case hex digits per byte of (data[i] XOR key[i mod key length]) at
// out[2i]; no terminator. Only older saved logins still carry this form.
void ScrambleToHex(const char* key, char* out, const uint8_t* data, size_t count);
// The reverse: length hex characters back into length / 2 bytes.
void UnscrambleFromHex(const char* hex, size_t length, uint8_t* out, const char* key);
