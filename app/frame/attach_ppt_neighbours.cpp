#include "app/frame/attach_ppt_neighbours.h"

#include <memory>
#include <utility>

#include "app/frame/attach_float_windows.h"
#include "app/frame/main_frame.h"
#include "app/frame/watch_thread.h"
#include "app/services/frame_services.h"
#include "app/settings/app_settings.h"
#include "classroom/image/image_ctrl_dialog_manager.h"
#include "core/thread/main_thread_queue.h"
#include "platform/win/message_queue.h"
#include "ppt/office/office_messages.h"
#include "resource/preview/host/normal_edit_state_window.h"

namespace {

void PostToFrame(EHostWatchEvent event) { ::PostMessage(CMainFrame::MainWindow(), kHostWatchMessage, event, 0); }

// The frame takes the request over when the post arrives; a request no frame gets goes here.
void PostRequestToFrame(EHostWatchEvent event, SFloatWindowRequest request) {
  auto owned = std::make_unique<SFloatWindowRequest>(std::move(request));
  if (::PostMessage(CMainFrame::MainWindow(), kHostWatchMessage, event, reinterpret_cast<LPARAM>(owned.get()))) {
    owned.release();
  }
}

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

// A show that begins covers the pane laid over the slides; it would stay over the show.
void CFrameHostNeighbours::HideNormalEditState() {
  util::detail::MainThreadFuncQueue::Instance().PostTask([] { CNormalEditStateWindow::GetInstance()->HideWindow(); });
}

// The exercise window is told the page and, for a subject tool, the tool it opens.
void CFrameHostNeighbours::ShowExercisesEditWindow(const std::wstring& page, bool isTool,
                                                   const std::wstring& toolType) {
  PostRequestToFrame(kExercisesWindowWanted, {page, isTool ? toolType : std::wstring(), 0});
}

void CFrameHostNeighbours::ShowClassroomPlayWindows(const std::wstring& marker, int slideIndex) {
  PostRequestToFrame(kClassroomPlayWindowsWanted, {marker, std::wstring(), slideIndex});
}

bool CFrameHostNeighbours::TakeOwnSaveFlag() { return CMainFrame::TakeOwnSaveFlag(); }

void CFrameHostNeighbours::WakeLuaWaiter(const std::wstring& name) { LuaManagerSlot::Get().WakeWaiter(name); }

bool CFrameHostNeighbours::IsModuleVisible(const std::wstring& module) {
  return GetAppSettings()->IsModuleVisible(module);
}

// Asked on the control worker: the dialogs are the UI thread's.
void CFrameHostNeighbours::OpenImage(HWND owner, const std::wstring& path, float left, float top, float width,
                                     float ratio) {
  util::detail::MainThreadFuncQueue::Instance().PostTask([=] {
    CImageCtrlDialogManager* images = CImageCtrlDialogManager::GetInstance();
    images->SetParentWindow(owner);
    images->OpenImage(path, left, top, width, ratio);
  });
}
