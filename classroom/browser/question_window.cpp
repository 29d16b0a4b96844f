#include "classroom/browser/question_window.h"

#include "cloud/question/zv_cloud_local_question_manager.h"
#include "platform/win/window.h"

void CQuestionWindow::Close() {
  m_inUse = false;
  DestroyHost(m_host);
  CZVCloudLocalQuestionManager::GetInstance()->CloseServer();
  // At once, so that a window made right after this one is a new one, with its hosts.
  if (HasWindow()) ::DestroyWindow(m_hWnd);
}
