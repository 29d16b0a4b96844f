/*
 * Holds the list of views and turns the loss of the last one into closing the document. Closing
 * can start from OnCloseDocument or from RemoveView; m_bClosing keeps the two from nesting while
 * frames are destroyed. With m_bAutoDelete set, both may delete the object, so callers must not
 * use it afterwards.
 */
#include "platform/mfc/document.h"

#include <algorithm>

#include "platform/mfc/doc_template.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"

CDocument::~CDocument() {
  for (CView* view : m_views) {
    view->m_pDocument = nullptr;
  }
  if (m_pDocTemplate) {
    m_pDocTemplate->RemoveDocument(this);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const wchar_t*) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  m_bClosing = true;  // the views leaving now must not delete the document under us
  while (!m_views.empty()) {
    CView* view = m_views.front();
    CWnd* frame = view->GetTopLevelParent();
    // A view without a destroyable frame is unlinked by hand, so the list still shrinks and the
    // loop can end.
    if (!frame || !frame->DestroyWindow()) {
      RemoveView(view);
    }
  }
  m_bClosing = false;
  DeleteContents();
  if (m_bAutoDelete) {
    delete this;
  }
}

void CDocument::SetPathName(const wchar_t* path, BOOL addToRecentFiles) {
  m_strPathName = path;
  int separator = std::max(m_strPathName.ReverseFind(L'\\'), m_strPathName.ReverseFind(L'/'));
  // For C:\a/b.txt the separators are at 2 and 4, so the title is b.txt; without a separator, -1 +
  // 1 keeps the whole path.
  SetTitle(m_strPathName.Mid(separator + 1));
  if (addToRecentFiles && AfxGetApp()) {
    AfxGetApp()->AddToRecentFileList(m_strPathName);
  }
}

void CDocument::AddView(CView* view) {
  if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
    m_views.push_back(view);
    view->m_pDocument = this;
  }
}

void CDocument::RemoveView(CView* view) {
  std::erase(m_views, view);
  view->m_pDocument = nullptr;
  if (m_views.empty() && m_bAutoDelete && !m_bClosing) {
    OnCloseDocument();
  }
}

BOOL CDocument::OnCmdMsg(UINT id) {
  if (CCmdTarget::OnCmdMsg(id)) {
    return TRUE;
  }
  return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(id) : FALSE;
}
