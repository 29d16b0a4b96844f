#include "upgrade/window/message_box_ui.h"

#include <cwchar>

#include "platform/dui/label_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "upgrade/view/control_lookup.h"

namespace {

constexpr int kBoxWidth = 430;
constexpr int kBoxHeight = 250;
constexpr int kContentWidth = 270;
constexpr int kContentHeight = 78;
constexpr int kResultBase = 49;
constexpr size_t kButtonPrefixLength = 9;  // "msgboxbtn"
constexpr int kIconTypes = 5;
constexpr int kIconSize = 40;

}  // namespace

// The separator is the comma when one stands after the first character, else
// the bar when one does, else none. Each separator found after the start of
// the rest ends a caption; a non-empty rest after the last is one more, cut
// where the search stopped (empty when the rest starts with the separator).
std::vector<std::wstring> SplitCaptions(const std::wstring& captions) {
  std::vector<std::wstring> out;
  wchar_t separator = 0;
  for (wchar_t candidate : {L',', L'|'}) {
    size_t at = captions.find(candidate);
    if (at != std::wstring::npos && at >= 1) {
      separator = candidate;
      break;
    }
  }
  std::wstring rest = captions;
  size_t at = separator ? rest.find(separator) : std::wstring::npos;
  while (at != std::wstring::npos && at >= 1) {
    out.push_back(rest.substr(0, at));
    rest = rest.substr(at + 1);
    at = rest.find(separator);
  }
  if (!rest.empty()) {
    out.push_back(at == std::wstring::npos ? rest : rest.substr(0, at));
  }
  return out;
}

std::wstring IconImageOfType(int type) {
  if (type < 0 || type >= kIconTypes) return {};
  int left = type * kIconSize;
  return L"file='MessageBox\\tooltip_icon.png' source='" + std::to_wstring(left) + L",0," +
         std::to_wstring(left + kIconSize) + L"," + std::to_wstring(kIconSize) + L"'";
}

void CMessageBoxUI::InitWindow() {
  m_pBox = m_PaintManager.FindControl(L"MessageBox");
  m_pTitle = FindTypedIn<DuiLib::CLabelUI>(m_pBox, L"title", L"Label");
  m_pContent = FindTypedIn<DuiLib::CLabelUI>(m_pBox, L"content", L"Label");
  m_pIcon = FindControlIn(m_pBox, L"type");
}

int CMessageBoxUI::ShowModalBox(HWND, const wchar_t* content, const wchar_t* title, const wchar_t* captions,
                                int type) {
  int x = (GetSystemMetrics(SM_CXSCREEN) - kBoxWidth) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - kBoxHeight) / 2;
  SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  if (m_pTitle != nullptr) {
    m_pTitle->SetText(title);
    m_pTitle->SetToolTip(title);
  }
  CenterWindow();
  SetForegroundWindow(m_hWnd);
  if (m_pContent != nullptr) {
    m_pContent->SetFixedHeight(kContentHeight);
    m_pContent->SetFixedWidth(kContentWidth);
    m_pContent->SetVisible(true);
    m_pContent->SetText(content);
    m_pContent->SetToolTip(content);
    m_pContent->SetTextStyle((m_pContent->GetTextStyle() & ~DuiLib::DT_CENTER) | DuiLib::DT_WORDBREAK);
  }
  std::wstring image = IconImageOfType(type);
  if (m_pIcon != nullptr && !image.empty()) {
    m_pIcon->SetBkImage(image.c_str());
    m_pIcon->Invalidate();
  }
  if (captions != nullptr) {
    SetCaptions(captions);
  }
  m_result = 0;
  return static_cast<int>(ShowModal());
}

void CMessageBoxUI::SetCaptions(const wchar_t* captions) {
  int index = 1;
  for (const std::wstring& caption : SplitCaptions(captions)) {
    wchar_t name[20];
    std::swprintf(name, 20, L"msgboxbtn%d", index++);
    if (DuiLib::CControlUI* button = FindControlIn(m_pBox, name)) {
      button->SetVisible(true);
      button->SetText(caption.c_str());
    }
  }
}

LRESULT CMessageBoxUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    Close(static_cast<UINT>(m_result));
    handled = TRUE;
  }
  return 0;
}

void CMessageBoxUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  std::wstring name = msg.pSender->GetName().GetData();
  if (name.size() < kButtonPrefixLength || !name.starts_with(L"msgboxbtn") || !IsWindow(m_hWnd)) return;
  m_result = kResultBase + static_cast<int>(std::wcstol(name.c_str() + kButtonPrefixLength, nullptr, 10));
  Close(static_cast<UINT>(m_result));
}

int ShowUpgradeMessageBox(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* captions, int type) {
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  CMessageBoxUI box;
  box.Create(owner, L"MessageBox", WS_POPUP, 0, 0, 0, 0, CW_USEDEFAULT);
  MoveWindow(box.GetHWND(), ownerRect.left, ownerRect.top, kBoxWidth, kBoxHeight, TRUE);
  return box.ShowModalBox(owner, content, title, captions, type);
}
