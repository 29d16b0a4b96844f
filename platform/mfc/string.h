// CString: the wide text value the frame code passes around. It owns its
// characters, converts to `const wchar_t*` wherever a call wants a C string,
// and clamps positions and counts the way frame code relies on (a count past
// the end takes the rest, a negative one takes nothing) instead of failing.
// Format reads its format the Windows way: %s and %c take wide arguments,
// %S, %hs and %hc narrow ones; %ld is 32 bits and %I64d 64.
#pragma once

#include <compare>
#include <string>

class CString {
 public:
  CString() = default;
  CString(const wchar_t* text) : m_text(text ? text : L"") {}  // NOLINT: converts implicitly, as frame code expects
  CString(std::wstring text) : m_text(std::move(text)) {}      // NOLINT
  CString(wchar_t character, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, character) {}

  operator const wchar_t*() const { return m_text.c_str(); }  // NOLINT
  const wchar_t* GetString() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  // The character at `index`, or 0 outside the text.
  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t character);

  CString& operator+=(const CString& other);
  CString& operator+=(const wchar_t* other);
  CString& operator+=(wchar_t character);

  void Format(const wchar_t* format, ...);
  void AppendFormat(const wchar_t* format, ...);

  // Index of the first match at or after `start`, -1 when there is none.
  int Find(wchar_t character, int start = 0) const;
  int Find(const wchar_t* text, int start = 0) const;
  int ReverseFind(wchar_t character) const;
  int FindOneOf(const wchar_t* characters) const;

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  CString& MakeLower();
  CString& MakeUpper();
  // Number of replacements; an empty `from` replaces nothing.
  int Replace(const wchar_t* from, const wchar_t* to);
  int Replace(wchar_t from, wchar_t to);
  int Remove(wchar_t character);
  int Delete(int index, int count = 1);
  int Insert(int index, const wchar_t* text);

  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim(const wchar_t* characters);
  CString& TrimLeft(const wchar_t* characters);
  CString& TrimRight(const wchar_t* characters);

  int Compare(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other) const;

  // A writable buffer of at least `minimumLength` characters; ReleaseBuffer
  // takes the text back up to the first terminator (or `length` characters).
  wchar_t* GetBuffer(int minimumLength = 0);
  void ReleaseBuffer(int length = -1);

  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }
  friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) { return a.Compare(b) <=> 0; }

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const wchar_t* b);
  friend CString operator+(const wchar_t* a, const CString& b);
  friend CString operator+(const CString& a, wchar_t b);

 private:
  std::wstring m_text;
};
