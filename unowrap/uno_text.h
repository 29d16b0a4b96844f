// Wide texts of the library's callers (UTF-32 on Linux) to and from the office's
// UTF-16 strings, and texts handed back through library-owned buffers.
#pragma once

#include <string>

#include <rtl/ustring.hxx>

namespace UNO {

// Null gives the empty string; code points that UTF-16 cannot carry become U+FFFD.
rtl::OUString ToOUString(const wchar_t* text);
rtl::OUString ToOUString(const std::wstring& text);
std::wstring ToWide(const rtl::OUString& text);

// A returned text: stays valid until the next Set on the same buffer.
class CTextBuffer {
 public:
  const wchar_t* Set(const rtl::OUString& text);
  const wchar_t* Clear();
  const wchar_t* Get() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
};

}  // namespace UNO
