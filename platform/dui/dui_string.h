// The toolkit's text value: wide text with the comparisons skins and windows
// use (exact, and ignoring case for control names).
#pragma once

#include <string>
#include <string_view>

namespace DuiLib {

class CDuiString {
 public:
  CDuiString() = default;
  CDuiString(const wchar_t* text) : m_text(text ? text : L"") {}  // NOLINT: used as plain text
  CDuiString(std::wstring text) : m_text(std::move(text)) {}      // NOLINT: used as plain text
  CDuiString(std::wstring_view text) : m_text(text) {}            // NOLINT: used as plain text

  const wchar_t* GetData() const { return m_text.c_str(); }
  operator const wchar_t*() const { return m_text.c_str(); }  // NOLINT: passed where text is expected
  const std::wstring& Str() const { return m_text; }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  int Compare(const wchar_t* other) const { return m_text.compare(other ? other : L""); }
  int CompareNoCase(const wchar_t* other) const;

  CDuiString& operator+=(const CDuiString& tail) {
    m_text += tail.m_text;
    return *this;
  }
  friend CDuiString operator+(CDuiString head, const CDuiString& tail) { return head += tail; }
  friend bool operator==(const CDuiString& a, const CDuiString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CDuiString& a, const wchar_t* b) { return a.Compare(b) == 0; }

 private:
  std::wstring m_text;
};

// Case-insensitive equality of two names, the way control names are matched.
bool EqualNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace DuiLib
