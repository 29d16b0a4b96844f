#include "app/frame/routing/copy_data_payload.h"

#include <cstring>

#include "core/text/string_convert.h"

std::wstring ReadCopyDataWideText(const COPYDATASTRUCT& data) {
  if (data.lpData == nullptr) return {};
  std::u16string text(data.cbData / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), data.lpData, text.size() * sizeof(char16_t));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return Utf16ToWide(text);
}

std::string ReadCopyDataNarrowText(const COPYDATASTRUCT& data) {
  if (data.lpData == nullptr) return {};
  const char* bytes = static_cast<const char*>(data.lpData);
  const void* zero = std::memchr(bytes, 0, data.cbData);
  return std::string(bytes, zero ? static_cast<const char*>(zero) : bytes + data.cbData);
}
