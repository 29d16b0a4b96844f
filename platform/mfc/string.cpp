#include "platform/mfc/string.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Wide printf here reads %s as a narrow string and %ld as a 64-bit long; frame
// code writes formats the Windows way, where %s in a wide format is wide, long
// is 32 bits and %I64d is the 64-bit form. Rewrite each conversion so the
// arguments are read as the writer meant.
std::wstring LengthFor(std::wstring_view length, wchar_t conversion) {
  bool text = conversion == L's' || conversion == L'c';
  bool narrowText = conversion == L'S' || conversion == L'C';
  if (text || narrowText) {
    bool wide = length == L"l" || length == L"w" || (length.empty() && text);
    return wide ? L"l" : L"";
  }
  if (length == L"I64" || length == L"ll") {
    return L"ll";
  }
  if (length == L"l" || length == L"I32") {
    return L"";  // a Windows long is 32 bits
  }
  if (length == L"I") {
    return L"z";
  }
  return std::wstring(length);
}

std::wstring ToLocalFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') {
      continue;
    }
    ++p;
    while (*p && std::wcschr(L"-+ #0123456789.*", *p)) {
      out += *p++;
    }
    const wchar_t* lengthStart = p;
    if (std::wcsncmp(p, L"I64", 3) == 0 || std::wcsncmp(p, L"I32", 3) == 0) {
      p += 3;
    } else {
      while (*p && std::wcschr(L"hlwIjzt", *p)) {
        ++p;
      }
    }
    if (!*p) {
      break;
    }
    out += LengthFor(std::wstring_view(lengthStart, static_cast<size_t>(p - lengthStart)), *p);
    out += (*p == L'S' || *p == L'C') ? static_cast<wchar_t>(std::towlower(*p)) : *p;
  }
  return out;
}

std::wstring FormatList(const wchar_t* format, va_list arguments) {
  if (!format) {
    return {};
  }
  std::wstring local = ToLocalFormat(format);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, arguments);
    int written = std::vswprintf(buffer.data(), buffer.size(), local.c_str(), copy);
    va_end(copy);
    if (written >= 0) {
      return std::wstring(buffer.data(), static_cast<size_t>(written));
    }
    if (buffer.size() >= (1u << 26)) {
      return {};  // a format that cannot be written (bad conversion), not a short buffer
    }
    buffer.resize(buffer.size() * 4);
  }
}

size_t Clamp(int value, size_t limit) {
  return value <= 0 ? 0 : std::min(static_cast<size_t>(value), limit);
}

bool IsBlank(wchar_t character) { return std::iswspace(static_cast<wint_t>(character)) != 0; }

}  // namespace

wchar_t CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t character) {
  if (index >= 0 && index < GetLength()) {
    m_text[static_cast<size_t>(index)] = character;
  }
}

CString& CString::operator+=(const CString& other) {
  m_text += other.m_text;
  return *this;
}

CString& CString::operator+=(const wchar_t* other) {
  if (other) {
    m_text += other;
  }
  return *this;
}

CString& CString::operator+=(wchar_t character) {
  m_text += character;
  return *this;
}

void CString::Format(const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  m_text = FormatList(format, arguments);
  va_end(arguments);
}

void CString::AppendFormat(const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  m_text += FormatList(format, arguments);
  va_end(arguments);
}

int CString::Find(wchar_t character, int start) const {
  if (start < 0 || start > GetLength()) {
    return -1;
  }
  size_t at = m_text.find(character, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* text, int start) const {
  if (!text || start < 0 || start > GetLength()) {
    return -1;
  }
  size_t at = m_text.find(text, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t character) const {
  size_t at = m_text.rfind(character);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* characters) const {
  if (!characters) {
    return -1;
  }
  size_t at = m_text.find_first_of(characters);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  size_t from = Clamp(first, m_text.size());
  return CString(m_text.substr(from, Clamp(count, m_text.size() - from)));
}

CString CString::Left(int count) const { return CString(m_text.substr(0, Clamp(count, m_text.size()))); }

CString CString::Right(int count) const {
  size_t take = Clamp(count, m_text.size());
  return CString(m_text.substr(m_text.size() - take));
}

CString& CString::MakeLower() {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
  return *this;
}

CString& CString::MakeUpper() {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); });
  return *this;
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
  if (!from || !*from) {
    return 0;
  }
  std::wstring needle = from;
  std::wstring replacement = to ? to : L"";
  int count = 0;
  for (size_t at = m_text.find(needle); at != std::wstring::npos;
       at = m_text.find(needle, at + replacement.size())) {
    m_text.replace(at, needle.size(), replacement);
    ++count;
  }
  return count;
}

int CString::Replace(wchar_t from, wchar_t to) {
  int count = 0;
  for (wchar_t& c : m_text) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Remove(wchar_t character) {
  size_t before = m_text.size();
  std::erase(m_text, character);
  return static_cast<int>(before - m_text.size());
}

int CString::Delete(int index, int count) {
  size_t from = Clamp(index, m_text.size());
  m_text.erase(from, Clamp(count, m_text.size() - from));
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  if (text) {
    m_text.insert(Clamp(index, m_text.size()), text);
  }
  return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
  m_text.erase(m_text.begin(), std::find_if_not(m_text.begin(), m_text.end(), IsBlank));
  return *this;
}

CString& CString::TrimRight() {
  m_text.erase(std::find_if_not(m_text.rbegin(), m_text.rend(), IsBlank).base(), m_text.end());
  return *this;
}

CString& CString::Trim(const wchar_t* characters) { return TrimRight(characters).TrimLeft(characters); }

CString& CString::TrimLeft(const wchar_t* characters) {
  if (characters) {
    m_text.erase(0, std::min(m_text.find_first_not_of(characters), m_text.size()));
  }
  return *this;
}

CString& CString::TrimRight(const wchar_t* characters) {
  if (characters) {
    size_t last = m_text.find_last_not_of(characters);
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  }
  return *this;
}

int CString::Compare(const wchar_t* other) const { return std::wcscmp(m_text.c_str(), other ? other : L""); }

int CString::CompareNoCase(const wchar_t* other) const {
  CString left(*this);
  CString right(other);
  return left.MakeLower().Compare(right.MakeLower());
}

wchar_t* CString::GetBuffer(int minimumLength) {
  if (minimumLength > GetLength()) {
    m_text.resize(static_cast<size_t>(minimumLength));
  }
  return m_text.data();
}

void CString::ReleaseBuffer(int length) {
  size_t end = length < 0 ? std::wcslen(m_text.c_str()) : Clamp(length, m_text.size());
  m_text.resize(end);
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_text + (b ? b : L"")); }
CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_text); }
CString operator+(const CString& a, wchar_t b) { return CString(a.m_text + b); }
