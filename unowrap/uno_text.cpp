#include "unowrap/uno_text.h"

#include <cwchar>
#include <vector>

namespace UNO {
namespace {

bool IsUtf16CodePoint(wchar_t c) {
  auto value = static_cast<uint32_t>(c);
  return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

}  // namespace

rtl::OUString ToOUString(const std::wstring& text) {
  std::vector<sal_uInt32> codePoints;
  codePoints.reserve(text.size());
  for (wchar_t c : text) {
    codePoints.push_back(IsUtf16CodePoint(c) ? static_cast<sal_uInt32>(c) : 0xFFFD);
  }
  if (codePoints.empty()) {
    return rtl::OUString();
  }
  return rtl::OUString(codePoints.data(), static_cast<sal_Int32>(codePoints.size()));
}

rtl::OUString ToOUString(const wchar_t* text) {
  return text ? ToOUString(std::wstring(text)) : rtl::OUString();
}

std::wstring ToWide(const rtl::OUString& text) {
  std::wstring result;
  result.reserve(static_cast<size_t>(text.getLength()));
  for (sal_Int32 index = 0; index < text.getLength();) {
    result.push_back(static_cast<wchar_t>(text.iterateCodePoints(&index)));
  }
  return result;
}

const wchar_t* CTextBuffer::Set(const rtl::OUString& text) {
  m_text = ToWide(text);
  return m_text.c_str();
}

const wchar_t* CTextBuffer::Clear() {
  m_text.clear();
  return m_text.c_str();
}

}  // namespace UNO
