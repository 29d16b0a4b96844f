// A copy started while the program runs hands what its command line asks for
// to the running copy's main window as one copy-data message and ends: a feed
// link (1020), a link of the program's own protocol (1004), the file manager's
// upload list (1009) or a presentation path (1001); the updater's start after
// an update, which found the running copy still there after waiting for it,
// ends without raising it. The running copy's main
// window is found through what its frame published: Config.ini [config]
// MainHwnd, else HKCR\Pavlet "mainHwnd". Sends block until the receiving frame
// has handled the message. UI thread of the forwarding copy only.
#pragma once

#include <string>

#include "platform/win/copy_data.h"
#include "platform/win/win_types.h"

inline constexpr wchar_t kInstanceMutexName[] = L"_Mutex_Pavlet_New";
inline constexpr ULONG_PTR kCopyDataOpenFile = 1001;
inline constexpr ULONG_PTR kCopyDataOpenLink = 1004;
inline constexpr ULONG_PTR kCopyDataUploadList = 1009;
inline constexpr ULONG_PTR kCopyDataFeedLink = 1020;

// The running copy's main window, 0 when neither place names one; a handle
// from the registry is not checked again.
HWND FindMainWindowOfRunningInstance();
// Sends the record to the running copy's main window when it is a window; the answer is ignored.
void SendCopyDataToMainWindow(COPYDATASTRUCT* data);
// Sends 1001 with the path when the main window exists and the path names a file or folder.
void SendOpenFileToMainWindow(std::wstring path);
// Wide text as a copy-data record of UTF-16 text, with its terminating zero
// counted or without; the record points into the object, which must outlive the send.
class CTextCopyData {
 public:
  CTextCopyData(ULONG_PTR code, const std::wstring& text, bool withTerminator);
  CTextCopyData(const CTextCopyData&) = delete;
  CTextCopyData& operator=(const CTextCopyData&) = delete;
  COPYDATASTRUCT* Record() { return &m_record; }

 private:
  std::u16string m_text;
  COPYDATASTRUCT m_record;
};

// Forwards the command line after the instance mutex was found to exist;
// `mutex` is the handle just opened, `openFilePath` the presentation the
// command line names (emptied once sent). Start-up then ends.
void ForwardToRunningInstance(std::wstring& openFilePath, HANDLE mutex, const std::wstring& commandLine);
// Restores and raises the running copy's main window, unless the desktop tool bar is shown.
void ActivateRunningInstance();
