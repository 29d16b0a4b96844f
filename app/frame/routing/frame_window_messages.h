// CFrameWindowMessages: the frame's own window messages, one table from
// message number to handler, consulted by CMainFrame::WindowProc before the
// frame's message map. A handler answers the message, or lets the normal
// processing go on after it (the display change, the restore notice and the
// system commands the frame only watches). The frame's own update, upload
// and desktop-tool windows, its caption popups, the course pack and the
// re-login window's account calls are reached through app/services; lists
// and pack reports sent by workers run here while their senders wait. The messages
// outside processes may post are declared once, and only those that carry
// no pointer. UI thread only; owned by the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

class CMainFrame;

inline constexpr UINT WM_USER_ASYC_ON_RESORE = 3026;

class CFrameWindowMessages {
 public:
  explicit CFrameWindowMessages(CMainFrame& frame) : m_frame(frame) {}

  // The answer when a handler answered the message; none when the normal processing follows.
  // A message that a message map of the frame's class lists goes there instead, except the
  // ones the frame only watches before their normal processing.
  std::optional<LRESULT> Route(UINT message, WPARAM wParam, LPARAM lParam, bool inMessageMap);
  // F5 starts the slide show when the host is ready and the left button is up; true for F5,
  // which is never consumed.
  bool PreTranslate(UINT message, WPARAM wParam);
  // Lets outside processes post exactly the numbers that carry no pointer.
  static void DeclareOutsideMessages();
  // The update's size as the update window shows it.
  static std::wstring UpdateSizeText(int64_t bytes);

  // The numbers outside processes may post.
  static const std::vector<UINT>& OutsideMessages();

 private:
  using Handler = std::optional<LRESULT> (CFrameWindowMessages::*)(WPARAM, LPARAM);
  struct SEntry {
    UINT message;
    Handler handler;
    bool watched = false;  // runs before the normal processing, even of a message map's entry
  };
  static const SEntry kTable[];

  std::optional<LRESULT> OnHttpReply(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnUploadReply(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnRunCallObject(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnHideDownloadCaption(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnDisplayChange(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnRestoreNotice(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnSysCommand(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowUpdateWindow(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowUpdateTip(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnUpdateProgress(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnCheckUploadFiles(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowUploadTips(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnSetOpenPurpose(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnNothing(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnCheckOfficeModule(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnRunCallable(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnPackJobResult(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnChapterInfoHover(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowCoursePackTips(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnLoadCommonFonts(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnPhoneUserLogout(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowUploadPanel(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowSchoolChoice(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnStartCoursePack(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnQueryPackageTitle(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnShowCoursePackTipsDialog(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnCoursePackDone(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnUpdateUserCaption(WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> OnUICommand(WPARAM wParam, LPARAM lParam);

  // What a request to leave the host for another window does: the same test that opens a close.
  void LeaveHost();

  HWND Window() const;
  bool Minimised() const;
  bool PointerOnDownloadButton() const;

  CMainFrame& m_frame;
};
