// The frame's thin entries into its routers.
#include "app/frame/main_frame.h"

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
