// CView: the window that shows a document inside a frame. Views are made with
// new by the frame, register with their document and delete themselves when
// their window is destroyed. Commands a view does not handle go to its document.
#pragma once

#include "platform/mfc/wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // Runs once the frame, the view and the document all exist.
  virtual void OnInitialUpdate() {}
  virtual void OnActivateFrame(UINT, CFrameWnd*) {}
  BOOL OnCmdMsg(UINT id) override;

  CDocument* m_pDocument = nullptr;

 protected:
  const wchar_t* DefaultClassName() const override { return L"AfxFrameOrView"; }
  void PostNcDestroy() override { delete this; }
};

inline constexpr int MM_TEXT = 1;

// CScrollView: a view with a scrollable extent.
class CScrollView : public CView {
 public:
  void SetScrollSizes(int mapMode, SIZE totalSize) {
    m_nMapMode = mapMode;
    m_totalSize = totalSize;
  }
  SIZE GetTotalSize() const { return m_totalSize; }
  int GetMapMode() const { return m_nMapMode; }

 private:
  int m_nMapMode = MM_TEXT;
  SIZE m_totalSize;
};
