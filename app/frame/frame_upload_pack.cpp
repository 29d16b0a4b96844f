#include "app/frame/frame_upload_pack.h"

#include "platform/win/message_queue.h"
#include "resource/upload/coursepack/course_pack_windows.h"

namespace {
constexpr UINT kPlacePackTipMessage = 4045;
}  // namespace

void CFrameUploadPack::ShowCoursePackTip(HWND owner, const RECT& placed) {
  CCoursePackTipsDlg::GetInstance()->ShowAt(owner, placed);
}

void CFrameUploadPack::ShowCoursePackTipsDialog() {
  // The frame knows where its pack button is, and waits for a minimised frame to come back.
  if (HWND main = m_mainWindow()) ::PostMessage(main, kPlacePackTipMessage, 0, 0);
}
