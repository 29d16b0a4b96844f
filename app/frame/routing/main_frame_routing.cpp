// The frame's thin entries into its routers.
#include "app/frame/main_frame.h"

#include "app/services/host_mode_word.h"
#include "ppt/controller/activex_registration.h"
#include "ppt/manager/ppt_controller_manager.h"

BOOL CMainFrame::OnCopyData(CWnd* sender, COPYDATASTRUCT* data) {
  if (data == nullptr) return TRUE;
  return static_cast<BOOL>(m_copyDataRouter.Route(sender ? sender->GetSafeHwnd() : nullptr, *data));
}

int CMainFrame::OnExamEvent(int code, const std::string& json, const std::string& tag) {
  return m_jsonEventRouter.OnExamEvent(code, json, tag);
}

void CMainFrame::OnLuaEvent(const std::string& name, const std::string& argument) {
  m_luaEvents.OnLuaEvent(name, argument);
}

// The video control the VR player plays through is registered once its module is in place.
bool CMainFrame::CheckPanovueModule() {
  const bool wide = HostMode() == 0 && g_bPowerPoint64.load();
  return Subscribe(
      [](const std::wstring&) {
        RegisterVideoActiveX(CPPTControllerManager::GetCurrentPPTController());
        return true;
      },
      wide ? L"Panovue64" : L"Panovue", [](const std::wstring&) { return false; });
}

bool CMainFrame::CheckPanolessoModule() {
  return Subscribe([](const std::wstring&) { return true; }, L"Panolesso", [](const std::wstring&) { return false; });
}

LRESULT CMainFrame::OnUICommand(WPARAM action, LPARAM argument) { return m_uiCommands.OnUICommand(action, argument); }

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A class made from the frame may answer one of these in its own message map.
  const bool inMessageMap = FindMessageEntry(message, 0) != nullptr;
  if (const std::optional<LRESULT> answer = m_windowMessages.Route(message, wParam, lParam, inMessageMap)) {
    return *answer;
  }
  return CSkinFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
  if (m_windowMessages.PreTranslate(msg->message, msg->wParam)) return FALSE;
  // Pop-ups and the host's own windows translate their keys themselves.
  const bool ours = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
  return ours ? CSkinFrameWnd::PreTranslateMessage(msg) : FALSE;
}
