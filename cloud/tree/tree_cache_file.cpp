#include "cloud/tree/tree_cache_file.h"

#include "cloud/decode/list_answer.h"
#include "core/files/atomic_file.h"
#include "core/text/string_convert.h"

namespace {

std::string ToUtf8(const std::string& bytes) {
  const bool utf16 = bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0;
  if (!utf16) {
    return AnsiToUtf8(bytes);
  }
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return WideToUtf8(Utf16ToWide(units));
}

}  // namespace

bool ReadTreeCacheFile(const std::wstring& path, Json::Value& root) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    return false;
  }
  const std::string text = ToUtf8(bytes);
  return ParseBoundedJson(text.data(), static_cast<int>(text.size()), root);
}

bool WriteTreeCacheFile(const std::wstring& path, const Json::Value& root) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::u16string units = WideToUtf16(Utf8ToWide(Json::writeString(builder, root)));
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return WriteFileAtomically(path, bytes);
}
