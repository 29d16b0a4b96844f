#include "app/frame/attach_ppt_neighbours.h"

#include "app/frame/attach_float_windows.h"
#include "app/frame/main_frame.h"
#include "app/frame/watch_thread.h"
#include "platform/win/message_queue.h"
#include "ppt/office/office_messages.h"

namespace {

void PostToFrame(EHostWatchEvent event) { ::PostMessage(CMainFrame::MainWindow(), kHostWatchMessage, event, 0); }

}  // namespace

HWND CFrameHostNeighbours::MainFrameWindow() { return CMainFrame::MainWindow(); }

bool CFrameHostNeighbours::IsMainFramePopupActive() { return ::IsMainFramePopupActive() != 0; }

void CFrameHostNeighbours::AttachPPTWindow(HWND hostWindow) {
  ::PostMessage(CMainFrame::MainWindow(), kAttachHostWindowMessage, reinterpret_cast<WPARAM>(hostWindow), 0);
}

void CFrameHostNeighbours::EnableCaptionButtons(bool enable) {
  PostToFrame(enable ? kCaptionButtonsOn : kCaptionButtonsOff);
}

void CFrameHostNeighbours::SetActiveViewFlag(bool active) {
  PostToFrame(active ? kStartWindowShown : kStartWindowHidden);
}

void CFrameHostNeighbours::RecalcLayout() { PostToFrame(kPaneLayoutWanted); }

void CFrameHostNeighbours::StartDockWatch() { PostToFrame(kDockWatchWanted); }

void CFrameHostNeighbours::HideExercisesEditWindow() { PostToFrame(kExercisesWindowHidden); }

void CFrameHostNeighbours::HideVRDistributeWindow() { PostToFrame(kVRDistributeWindowHidden); }
