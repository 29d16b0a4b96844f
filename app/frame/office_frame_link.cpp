/*
 * Carries requests from the controller's threads to the UI thread through the main-thread queue.
 * Install registers the link, OnFrame posts each request as a task, and LetGo ends the service by
 * clearing the frame pointer.
 */
#include "app/frame/office_frame_link.h"

#include "app/frame/main_frame.h"
#include "app/shell/pavlet_app.h"
#include "core/thread/main_thread_queue.h"

std::shared_ptr<COfficeFrameLink> COfficeFrameLink::Install(CMainFrame* frame) {
  // The queue serves the thread that makes it: this one, before the controller's threads call.
  util::detail::MainThreadFuncQueue::Instance();
  std::shared_ptr<COfficeFrameLink> link(new COfficeFrameLink(frame));
  SetOfficeFrameServices(link);
  return link;
}

void COfficeFrameLink::LetGo() {
  m_frame = nullptr;
  // Another link may have been registered since; only this one's own registration is removed.
  if (GetOfficeFrameServices().get() == this) SetOfficeFrameServices(nullptr);
}

template <typename Work>
void COfficeFrameLink::OnFrame(Work work) {
  // A weak pointer, so that a queued task does not keep the link alive. The frame pointer is read
  // only inside the task.
  std::weak_ptr<COfficeFrameLink> link = weak_from_this();
  util::detail::MainThreadFuncQueue::Instance().PostTask([link, work = std::move(work)] {
    std::shared_ptr<COfficeFrameLink> alive = link.lock();
    if (alive && alive->m_frame) work(*alive->m_frame);
  });
}

void COfficeFrameLink::SetOpenFilePath(const std::wstring& path) {
  OnFrame([path](CMainFrame&) { CPavletApp::GetInstance()->SetOpenFilePath(path); });
}

bool COfficeFrameLink::DownloadMissingFonts(const std::wstring& fonts) {
  if (fonts.empty()) return false;
  OnFrame([fonts](CMainFrame&) { CMainFrame::InstallPresentationFonts(fonts); });
  return true;
}

void COfficeFrameLink::ClosePanovueWindow() {
  OnFrame([](CMainFrame& frame) { frame.ClosePanovueWindow(); });
}
