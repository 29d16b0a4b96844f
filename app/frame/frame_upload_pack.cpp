/*
 * Passes the course-pack calls on to the windows that show them and keeps no upload state of its
 * own.
 */
#include "app/frame/frame_upload_pack.h"

#include "platform/win/message_queue.h"
#include "resource/upload/coursepack/course_pack_windows.h"
#include "resource/upload/explorer/check_upload_ui.h"
#include "resource/upload/explorer/rh_upload_tips_dlg.h"
#include "resource/upload/insert/insert_window.h"

namespace {
constexpr UINT kPlacePackTipMessage = 4045;
}  // namespace

void CFrameUploadPack::ShowCoursePackTip(HWND owner, const RECT& placed) {
  CCoursePackTipsDlg::GetInstance()->ShowAt(owner, placed);
}

// Only posts the request, so the call returns before the hint is placed; without a main window the
// request is dropped.
void CFrameUploadPack::ShowCoursePackTipsDialog() {
  // The frame knows where its pack button is, and waits for a minimised frame to come back.
  if (HWND main = m_mainWindow()) ::PostMessage(main, kPlacePackTipMessage, 0, 0);
}

void CFrameUploadPack::ShowInsertMenu(HWND frame, POINT at, const SInsertCounts& counts) {
  CInsertWindow::Open(frame, at, counts);
}

// The free function of the same name takes the text first. It needs the leading :: because the
// plain name would find this member.
void CFrameUploadPack::ShowCheckUploadWindow(const std::vector<std::wstring>& files, const std::wstring& text) {
  ::ShowCheckUploadWindow(text, files);
}

void CFrameUploadPack::ShowUploadDetails(int kind, const std::vector<std::wstring>& files) {
  ShowRHUploadDetails(kind, files);
}

void CFrameUploadPack::ShowUploadTips(int kind) { ShowRHUploadTips(kind); }
