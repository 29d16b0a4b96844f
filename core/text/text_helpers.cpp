#include "core/text/text_helpers.h"

#include <openssl/rand.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/text/string_util.h"
#include "core/text/wide_format.h"

namespace {

bool NewGuidBytes(uint8_t bytes[16]) {
  if (RAND_bytes(bytes, 16) != 1) {
    return false;
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return true;
}

std::string FormatGuid(const char* format) {
  uint8_t b[16];
  if (!NewGuidBytes(b)) {
    return {};
  }
  char text[40];
  std::snprintf(text, sizeof(text), format, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10],
                b[11], b[12], b[13], b[14], b[15]);
  return text;
}

bool IsCSpace(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::string NewGuidString() {
  return FormatGuid("%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x");
}
std::string NewGuidBraced() {
  return FormatGuid("{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}");
}
std::string NewGuidDashed() {
  return FormatGuid("%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X");
}

int64_t GetCurrentTimeMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string IntToDecimalText(int32_t value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string FormatHex6(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%06x", static_cast<uint32_t>(value));
  return text;
}

std::string DoubleToString(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

int32_t ParseLeadingInt(const std::string& text) {
  std::istringstream in(text);
  int32_t value = 0;
  return (in >> value) ? value : 0;
}

std::wstring FormatByteSize(uint32_t bytes) {
  if (bytes < 1024) {
    return FormatWide(L"%d B", static_cast<int>(bytes));
  }
  if (bytes < 1048576) {
    return FormatWide(L"%.2f KB", bytes / 1024.0);
  }
  if (bytes <= 1073741823u) {
    return FormatWide(L"%.2f MB", bytes / 1048576.0);
  }
  return FormatWide(L"%.2f GB", bytes / 1073741824.0);
}

std::wstring TrimBothEnds(const std::wstring& text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && IsCSpace(text[first])) ++first;
  while (end > first && IsCSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

void ParseQueryString(const std::wstring& text, std::map<std::wstring, std::wstring>& values) {
  values.clear();
  for (const std::wstring& piece : SplitString(text, L'&')) {
    const std::vector<std::wstring> parts = SplitString(piece, L'=');
    if (parts.size() >= 2) {
      values[parts[0]] = parts[1];
    }
  }
}

const TiXmlElement* FindXmlElement(const TiXmlNode* node, const std::string& name) {
  for (; node != nullptr; node = node->NextSiblingElement()) {
    if (node->Type() == TiXmlNode::TINYXML_ELEMENT && node->ValueStr() == name) {
      return node->ToElement();
    }
    if (const TiXmlElement* found = FindXmlElement(node->FirstChildElement(), name)) {
      return found;
    }
  }
  return nullptr;
}

const TiXmlElement* FindChildElement(const TiXmlNode* node, const std::string& name) {
  if (node == nullptr) {
    return nullptr;
  }
  for (const TiXmlElement* child = node->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (child->ValueStr() == name) {
      return child;
    }
  }
  return nullptr;
}

void ScrambleToHex(const char* key, char* out, const uint8_t* data, size_t count) {
  static const char kHex[] = "0123456789abcdef";
  const size_t keyLength = std::strlen(key);
  for (size_t i = 0; i < count; ++i) {
    const auto value = static_cast<uint8_t>(data[i] ^ (keyLength ? key[i % keyLength] : 0));
    out[2 * i] = kHex[value >> 4];
    out[2 * i + 1] = kHex[value & 0x0F];
  }
}

void UnscrambleFromHex(const char* hex, size_t length, uint8_t* out, const char* key) {
  const size_t keyLength = std::strlen(key);
  for (size_t i = 0; i < length / 2; ++i) {
    const auto value = static_cast<uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    out[i] = static_cast<uint8_t>(value ^ (keyLength ? key[i % keyLength] : 0));
  }
}
