/*
 * Lays the window over the main frame, inset by amounts that depend on whether the frame is
 * maximised, and decides from the shared instance's content tag whether pointer input goes
 * through.
 */
#include "resource/preview/host/super_edit_state_window.h"

#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

CSuperEditStateWindow* CSuperEditStateWindow::GetInstance() {
  static CSuperEditStateWindow* instance = new CSuperEditStateWindow();
  return instance;
}

CSuperEditStateWindow::CSuperEditStateWindow()
    : CNavigableWindowWithCef(L"SuperEditStateWindow", L"SuperEditStateWebWindow",
                              L"EditStateWindow\\SuperEditWindow.xml") {}

bool CSuperEditStateWindow::TakesPointer() const { return GetInstance()->GetContentTag() == kImageTag; }

void CSuperEditStateWindow::PlaceOverFrame(bool) {
  const RECT frame = MainFrameRect();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const HWND main = MainFrame();
  const bool maximised = main != nullptr && ::IsZoomed(main);
  // Each RECT here holds left, top, width and height, not edges: a restored frame from 100, 50 to
  // 1100, 750 gives 103, 50, 994, 697.
  const RECT place = maximised ? RECT{frame.left + 8, frame.top + 8, width - 15, height - 12}
                               : RECT{frame.left + 3, frame.top, width - 6, height - 3};
  ::SetWindowPos(m_hWnd, nullptr, place.left, place.top, place.right, place.bottom, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}
