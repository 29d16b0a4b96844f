/*
 * Creates the view during the frame's own creation, keeps it sized to the client area and passes
 * commands on. LoadFrame hands the context to CreateEx, OnCreate reads it back from
 * lpCreateParams, and CreateView makes the view and joins it to the document. InitialUpdateFrame
 * is a separate, later step, so the document can be filled before the view first updates. The
 * active view is held as a window handle and looked up again on each use.
 */
#include "platform/mfc/frame_wnd.h"

#include "platform/mfc/document.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/win/window_placement.h"

namespace {

HWND FindChildById(HWND parent, UINT id) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (static_cast<UINT>(::GetWindowLongPtr(child, GWLP_ID)) == id) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDResource = resourceId;
  RECT placement{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  return CreateEx(0, nullptr, L"", style, placement, parent, 0, context);
}

int CFrameWnd::OnCreate(CREATESTRUCT* create) {
  if (CWnd::OnCreate(create) == -1) {
    return -1;
  }
  auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
  // Returning -1 makes window creation fail, so a frame whose view could not be made does not come
  // up at all.
  return OnCreateClient(create, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  if (!context || !context->m_pNewViewClass) {
    return TRUE;  // a frame without a view
  }
  return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CObject* made = context->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(made);
  if (!view) {
    delete made;
    return nullptr;
  }
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, id, context)) {
    if (!LastCreateReachedWindow()) {
      delete view;  // never bound to a window, so it could not delete itself
    }
    return nullptr;
  }
  // Only a view that exists joins the document: one that leaves it again
  // would close the document on its way out.
  if (context->m_pCurrentDoc) {
    context->m_pCurrentDoc->AddView(view);
  }
  // The first view becomes active by itself; later ones need SetActiveView.
  if (!m_activeView) {
    m_activeView = view->m_hWnd;
  }
  return view;
}

CView* CFrameWnd::GetActiveView() const { return dynamic_cast<CView*>(FromHandlePermanent(m_activeView)); }

void CFrameWnd::SetActiveView(CView* view) {
  m_activeView = view ? view->m_hWnd : nullptr;
  if (view) {
    view->OnActivateFrame(0, this);
  }
}

CDocument* CFrameWnd::GetActiveDocument() const {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible) {
  // The view prepares itself before the layout sizes it and before the window is shown.
  if (CView* view = GetActiveView()) {
    view->OnInitialUpdate();
  }
  RecalcLayout();
  if (makeVisible) {
    ShowWindow(SW_SHOW);
  }
}

void CFrameWnd::RecalcLayout(BOOL) {
  RECT client;
  GetClientRect(&client);
  // LayoutDockedPanes shrinks the rectangle in place, so it must run before the view is placed in
  // what is left.
  LayoutDockedPanes(client);
  if (HWND view = FindChildById(m_hWnd, AFX_IDW_PANE_FIRST)) {
    ::MoveWindow(view, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
  }
}

void CFrameWnd::OnSize(UINT kind, int, int) {
  Default();
  // A minimized frame keeps its old layout until it has a usable size again.
  if (kind != SIZE_MINIMIZED) {
    RecalcLayout();
  }
}

void CFrameWnd::OnClose() {
  if (CDocument* document = GetActiveDocument()) {
    document->OnCloseDocument();  // destroys this frame with the document's views
    // The frame object may already be deleted here, so no member may be touched.
    return;
  }
  DestroyWindow();
}

BOOL CFrameWnd::OnCmdMsg(UINT id) {
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(id)) {
    return TRUE;
  }
  if (CWnd::OnCmdMsg(id)) {
    return TRUE;
  }
  return AfxGetApp() ? AfxGetApp()->OnCmdMsg(id) : FALSE;
}
