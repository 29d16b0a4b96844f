// The error an automation member raises: its result code, the system's text for
// that code and the description the host attached. Wrappers throw it for every
// failing member and for a call through a null object.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"

class _com_error {
 public:
  explicit _com_error(HRESULT hr, std::wstring description = {});

  HRESULT Error() const { return m_hr; }
  // "IDispatch error #n" for the dispatch range, the system text for codes it
  // knows, "Unknown error 0x..." otherwise; never carries a line break.
  const wchar_t* ErrorMessage() const { return m_message.c_str(); }
  const std::wstring& Description() const { return m_description; }

 private:
  HRESULT m_hr;
  std::wstring m_message;
  std::wstring m_description;
};

[[noreturn]] void _com_issue_error(HRESULT hr, std::wstring description = {});
