// The download manager: one tool window beside the main window that lists the
// downloads handlers registered, with their transfer buttons, on a
// "downloading" tab and the finished ones on a "downloaded" tab. It hears the
// download registry; each entry is a download card driven by a
// CDownloadItemHandler. It hides when it loses the focus or is closed.
// UI thread only.
#pragma once

#include "app/services/frame_services.h"
#include "platform/dui/window_impl_base.h"
#include "resource/download/resource_downloader_manager.h"

namespace DuiLib {
class CContainerUI;
class CTabLayoutUI;
}  // namespace DuiLib
class CDownloadItemUI;
class CResourceDownloader;

inline constexpr UINT kDownloadManagerHidden = 3024;
inline constexpr UINT kConfirmAnswer = 3026;

class CDownloadManagerUI : public DuiLib::WindowImplBase, public IDownloaderListener, public IDownloadManagerUI {
 public:
  static CDownloadManagerUI* GetInstance();
  ~CDownloadManagerUI() override;

  void ShowDocked(HWND mainWindow, bool show);
  void DockToMainWindow();
  void Hide();

  // IDownloadManagerUI: the frame asks with "hidden".
  void ShowCentered(HWND frame, bool hidden) override { ShowDocked(frame, !hidden); }
  void CenterOnMainWindow() override { DockToMainWindow(); }

  // IDownloaderListener
  void OnStateChanged(void* downloadId, void* owner) override;
  void OnProgress(void* downloadId, int code) override;

  DuiLib::CContainerUI* DownloadingList() const { return m_downloading; }
  DuiLib::CContainerUI* DownloadedList() const { return m_downloaded; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CDownloadManagerUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"DownloadMgr\\main.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CDownloadManagerUI() = default;

  void OnClick(DuiLib::CControlUI* sender);
  void RefreshTabHeader();
  void UpdateAllButtons();
  CDownloadItemUI* AddEntry(DuiLib::CContainerUI* list, CResourceDownloader* downloader, bool downloading);
  CDownloadItemUI* EntryHeldBy(void* owner) const;
  bool HasFinishedEntry(const std::wstring& identifier) const;
  void ShowList(DuiLib::CContainerUI* list, bool shown);
  void RemoveEntry(DuiLib::CControlUI* entry);
  // Shows the confirmation box and waits for its answer; true for yes.
  bool Ask(int textId);
  void Answer(WPARAM yes);

  HWND m_mainWindow = nullptr;
  DuiLib::CTabLayoutUI* m_tab = nullptr;
  DuiLib::CContainerUI* m_downloading = nullptr;
  DuiLib::CContainerUI* m_downloaded = nullptr;
  DuiLib::CControlUI* m_startAll = nullptr;
  DuiLib::CControlUI* m_pauseAll = nullptr;
  DuiLib::CControlUI* m_downloadingLayout = nullptr;
  DuiLib::CControlUI* m_downloadedLayout = nullptr;
  DuiLib::CControlUI* m_downloadingNone = nullptr;
  DuiLib::CControlUI* m_downloadedNone = nullptr;
  DuiLib::CControlUI* m_messageBox = nullptr;
  DuiLib::CControlUI* m_messageText = nullptr;
  DuiLib::CContainerUI* m_tabHeaders = nullptr;
  bool m_asking = false;
  bool m_answered = false;
  WPARAM m_answer = 0;
};
