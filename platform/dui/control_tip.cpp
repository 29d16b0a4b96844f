#include "platform/dui/control_tip.h"

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/tooltip.h"
#include "platform/win/window.h"

namespace DuiLib {

namespace {

// Below the pointer, so the tip never covers what it names.
constexpr int kBelowPointer = 20;

TOOLINFO ToolOf(HWND owner, const wchar_t* text) {
  TOOLINFO tool;
  tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(owner);
  tool.lpszText = text;
  return tool;
}

}  // namespace

CControlTip::~CControlTip() {
  if (m_hTip && IsWindow(m_hTip)) DestroyWindow(m_hTip);
}

void CControlTip::Show(HWND owner, const std::wstring& text, POINT at) {
  if (!owner || text.empty()) return;
  if (!m_hTip || !IsWindow(m_hTip) || m_hOwner != owner) {
    if (m_hTip && IsWindow(m_hTip)) DestroyWindow(m_hTip);
    m_hTip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                            owner, nullptr, nullptr, nullptr);
    if (!m_hTip) return;
    m_hOwner = owner;
    TOOLINFO tool = ToolOf(owner, text.c_str());
    SendMessage(m_hTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
  }
  TOOLINFO tool = ToolOf(owner, text.c_str());
  SendMessage(m_hTip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessage(m_hTip, TTM_TRACKPOSITION, 0,
              MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y + kBelowPointer)));
  SendMessage(m_hTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  m_bShown = true;
}

void CControlTip::Hide() {
  if (!m_bShown || !m_hTip || !IsWindow(m_hTip)) return;
  TOOLINFO tool = ToolOf(m_hOwner, nullptr);
  SendMessage(m_hTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  m_bShown = false;
}

}  // namespace DuiLib
