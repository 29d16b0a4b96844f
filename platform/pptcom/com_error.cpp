#include "platform/pptcom/com_error.h"

#include <cwchar>

namespace {

struct KnownMessage {
  HRESULT hr;
  const wchar_t* text;
};

constexpr KnownMessage kKnownMessages[] = {
    {E_NOTIMPL, L"Not implemented"},
    {E_NOINTERFACE, L"No such interface supported"},
    {E_POINTER, L"Invalid pointer"},
    {E_FAIL, L"Unspecified error"},
    {E_ACCESSDENIED, L"Access is denied."},
    {E_INVALIDARG, L"The parameter is incorrect."},
    {DISP_E_MEMBERNOTFOUND, L"Member not found."},
    {DISP_E_UNKNOWNNAME, L"Unknown name."},
    {DISP_E_TYPEMISMATCH, L"Type mismatch."},
    {REGDB_E_CLASSNOTREG, L"Class not registered"},
    {CO_E_CLASSSTRING, L"Invalid class string"},
    {RPC_E_DISCONNECTED, L"The object invoked has disconnected from its clients."},
};

std::wstring MessageFor(HRESULT hr) {
  for (const auto& known : kKnownMessages) {
    if (known.hr == hr) return known.text;
  }
  wchar_t buffer[64];
  const auto code = static_cast<uint32_t>(hr);
  if (code >= 0x80040200u && code <= 0x8004FFFFu) {
    std::swprintf(buffer, 64, L"IDispatch error #%d", static_cast<int>(code - 0x80040200u));
  } else {
    std::swprintf(buffer, 64, L"Unknown error 0x%0lX", static_cast<unsigned long>(code));
  }
  return buffer;
}

}  // namespace

_com_error::_com_error(HRESULT hr, std::wstring description)
    : m_hr(hr), m_message(MessageFor(hr)), m_description(std::move(description)) {}

void _com_issue_error(HRESULT hr, std::wstring description) { throw _com_error(hr, std::move(description)); }
