// CFrameWnd: a top-level window that holds a view in its client area and routes
// commands to the active view (and through it the document), then to its own
// table, then to the application. Its size handler lays out the client area
// again. Frames are made with new and delete themselves when their window is
// destroyed; closing a frame that shows a document closes the document.
#pragma once

#include "platform/mfc/object.h"
#include "platform/mfc/wnd.h"

class CDocument;
class CDocTemplate;
class CView;

inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// What a frame needs to make its view; passed through creation.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
 public:
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                 CCreateContext* context = nullptr);

  CView* GetActiveView() const;
  void SetActiveView(CView* view);
  CDocument* GetActiveDocument() const;
  void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  // Gives docked panes their edges of the client area and the view the rest.
  virtual void RecalcLayout(BOOL notify = TRUE);

  BOOL OnCmdMsg(UINT id) override;
  UINT m_nIDResource = 0;

 protected:
  const wchar_t* DefaultClassName() const override { return L"AfxFrameOrView"; }
  void PostNcDestroy() override { delete this; }
  virtual BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  // Takes the docked panes' space out of `client`; plain frames dock nothing.
  virtual void LayoutDockedPanes(RECT& client) { (void)client; }

  int OnCreate(CREATESTRUCT* create);
  void OnSize(UINT kind, int cx, int cy);
  void OnClose();

  DECLARE_MESSAGE_MAP()

 private:
  HWND m_activeView = nullptr;
};
