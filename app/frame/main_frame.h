// CMainFrame: the program's one top-level window, of window class "Orvashow"
// so that sibling programs and a second copy can find it. It is the skinned
// frame with the side panel docked at its right and the presentation host's
// window in its client area; the module detector and the Lua wrapper are its
// other bases.
//
// Creation chooses the host, hands the frame's window to every singleton that
// posts to it (the event bus, the transfer engines, the controller manager,
// the later services through app/services), writes it where other programs
// look (Config.ini MainHwnd and HKCR\Pavlet mainHwnd) and docks the pane; a
// frame whose pane cannot be made is not made at all.
//
// Closing runs OnClose, OnDestroyBefore and the final close, which ends the
// process with code 0 after flushing the logs and the key-value store. The
// process end is a member so that tests can watch it instead.
//
// Threads: everything runs on the UI thread except the open-document thread
// (office-suite hosts), which only asks its controller for the first blank
// document and hands the start-up window over through one atomic flag. The
// frame owns that thread and joins it when destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "app/frame/routing/control_result_router.h"
#include "app/frame/routing/copy_data_router.h"
#include "app/frame/routing/course_sync_upload.h"
#include "app/frame/routing/json_event_router.h"
#include "app/frame/routing/lua_event_router.h"
#include "app/services/lua_wrapper.h"
#include "app/services/modular_detection.h"
#include "app/skin/main_pane.h"
#include "app/skin/skin_frame_wnd.h"
#include "core/events/event_delegate.h"
#include "core/sibling/daemon_link.h"

inline constexpr UINT kMainPaneId = 1000;
inline constexpr UINT WM_LOAD_COMMON_FONTS = 2022;

// Per-presentation save flags (kept for the frame's lifetime): seven byte
// flags and a text, cleared when made.
struct ControlResultRecord {
  // Last saved into the 3D tool's cache folder: the next save asks for a place.
  static constexpr int kTempLocation = 4;
  // Kept by the course pack, which gets the record with every pack and upload.
  static constexpr int kPacked = 5;
  static constexpr int kUploaded = 6;
  uint8_t flags[7] = {};
  std::wstring text;
};

class CMainFrame : public CSkinFrameWnd, public CModularDetection, public CLua_Wrapper {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame();
  ~CMainFrame() override;

  // The frame's window once made; other subsystems post to it.
  static HWND MainWindow();

  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  int OnDestroyBefore();
  void FinalClose();
  bool OnExitForUpdate(SEventRecord* record);

  // How the final close ends the process; by default it flushes and ends it with the code.
  void SetProcessEnd(std::function<void(int)> end) { m_endProcess = std::move(end); }

  CMainPane m_wndMainPane;
  CDUIButton* m_pBtnPreparation = nullptr;
  CDUIButton* m_pBtnPrevious = nullptr;
  CDUIButton* m_pBtnNext = nullptr;
  CDUIButton* m_pBtnHead = nullptr;
  CDUIButton* m_pBtnDownload = nullptr;
  CDUIButton* m_pBtnInsert = nullptr;
  CDUIButton* m_pBtnChapter = nullptr;
  HWND m_hReLoginWnd = nullptr;
  HWND m_hPlayerWnd = nullptr;
  int m_nUpdateState = 2;
  int m_nLastUpdateState = 12;
  int m_nAfterSaveAction = 0;
  std::atomic<int> m_nHostWatchFlags{0};
  int m_nPictureCount = 0;
  int m_nFlashCount = 0;
  int m_nVideoCount = 0;
  std::wstring m_strUpdateVersion;
  std::wstring m_strUpdateInfo;
  uint64_t m_nUpdateBytes = 0;
  std::wstring m_strPendingOpenPath;
  std::wstring m_strDocPath;
  int m_bOpenPending = 0;
  DWORD m_dwOpenTick = 0;
  int m_bFirstNewDocument = 1;
  int m_bSaving = 0;
  int m_bHostAttached = 0;
  int m_bShadeForSwitch = 0;
  int m_bReopenAfterUpdate = 0;
  int m_bCoverUpdateOnExit = 0;
  int m_nSaveAsKind = 0;
  CDaemonLink m_daemonEvents;
  int m_bPackBusy = 0;
  int m_nDocKind = 0;
  int m_bSyncCourseWaiting = 0;
  int m_nLoginState = 0;
  bool m_bTipOnNextSize = false;
  bool m_bUpdateWndOnNextSize = false;
  bool m_bPackTipOnNextSize = false;
  bool m_bPackTipArmed = true;
  int m_nDocCount = 0;
  std::map<int, ControlResultRecord> m_saveRecords;
  std::wstring m_strAvatarPath;

  // Routing: copy-data from other programs, sibling JSON events and host control results (app/frame/routing).
  BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
  int OnExamEvent(int code, const std::string& json, const std::string& tag);
  CCopyDataRouter m_copyDataRouter{*this};
  CJsonEventRouter m_jsonEventRouter;
  CControlResultRouter m_controlResults{*this};
  CLuaEventRouter m_luaEvents{*this};
  CCourseSyncUpload m_courseUpload{*this};
  void OnLuaEvent(const std::string& name, const std::string& argument) override;
  // The VR players' modules: true when present, else they are fetched.
  bool CheckPanovueModule();
  bool CheckPanolessoModule();

 protected:
  int OnCreate(CREATESTRUCT* create);
  void OnClose();
  void OnSize(UINT kind, int cx, int cy);
  void OnPaint();
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
  LRESULT OnEventMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnPostedEventMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool CreateMainPane();
  void CreateCaptionContent();
  void CreateLeftCaptionButtons();
  int PaneClientWidth() const;
  void PaintPaneBackground();
  void PublishWindow();
  void WriteWindowForOtherPrograms();
  void StartOpenDocumentThread();
  void OpenFirstDocument();
  void ShowStartupWindowUnlessReady();
  void RestoreIfMinimised();
  bool DismissFullPageView();
  void CloseRelatedPrograms();

  std::wstring m_strTitle;
  std::function<void(int)> m_endProcess;
  std::thread m_openDocumentThread;
  HWND m_hPublishedWindow = nullptr;
  // Set by whichever of the open-document thread and the start-up window comes
  // second; exactly one of them acts on it.
  std::atomic<bool> m_startupHandOver{false};
};
