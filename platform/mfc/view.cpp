#include "platform/mfc/view.h"

#include "platform/mfc/document.h"

CView::~CView() {
  if (m_pDocument) {
    m_pDocument->RemoveView(this);
  }
}

BOOL CView::OnCmdMsg(UINT id) {
  if (CWnd::OnCmdMsg(id)) {
    return TRUE;
  }
  return m_pDocument ? m_pDocument->OnCmdMsg(id) : FALSE;
}
