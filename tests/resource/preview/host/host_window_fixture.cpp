/*
 * Builds the frame's window with the side panel docked at its right, returning -1, which makes MFC
 * give up the window, when either creation fails.
 */
#include "tests/resource/preview/host/host_window_fixture.h"

namespace orva::test {

BEGIN_MESSAGE_MAP(CPreviewFrame, CFrameWndEx)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CPreviewFrame::OnCreate(CREATESTRUCT* create) {
  if (CFrameWndEx::OnCreate(create) == -1) return -1;
  if (!pane.Create(L"", this, CRect(0, 0, 100, 600), FALSE, 1000, 0x56004100, 0x20, 0xF)) return -1;
  pane.EnableDocking(CBRS_ALIGN_RIGHT);
  EnableDocking(CBRS_ALIGN_RIGHT);
  DockPane(&pane);
  return 0;
}

}  // namespace orva::test
