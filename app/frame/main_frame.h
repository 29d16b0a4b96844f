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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/frame/main_frame_commands_player_programs.h"
#include "app/frame/main_frame_commands_stream.h"
#include "app/frame/cloud_content_peers.h"
#include "app/frame/control_result_record.h"
#include "app/frame/frame_package.h"
#include "app/frame/frame_upload_pack.h"
#include "app/frame/watch_full_page.h"
#include "app/frame/watch_host_dock.h"
#include "app/frame/main_frame_routines.h"
#include "app/frame/pavlet_view.h"
#include "app/frame/phone_side_services.h"
#include "app/frame/show_frame_placement.h"
#include "app/frame/routing/account_caption.h"
#include "app/frame/routing/control_result_router.h"
#include "app/frame/routing/copy_data_router.h"
#include "app/frame/routing/course_sync_upload.h"
#include "app/frame/routing/frame_event_handlers.h"
#include "app/frame/routing/frame_window_messages.h"
#include "app/frame/routing/update_status_handler.h"
#include "app/frame/routing/json_event_router.h"
#include "app/frame/routing/lua_event_router.h"
#include "app/frame/routing/ui_command_dispatcher.h"
#include "app/services/lua_wrapper.h"
#include "app/services/modular_detection.h"
#include "app/skin/main_pane.h"
#include "app/skin/skin_frame_wnd.h"
#include "core/events/event_delegate.h"
#include "core/files/file_dialog.h"
#include "core/sibling/daemon_link.h"

inline constexpr UINT kMainPaneId = 1000;
inline constexpr UINT WM_LOAD_COMMON_FONTS = 2022;

class COfficeFrameLink;

class CMainFrame : public CSkinFrameWnd, public CModularDetection, public CLua_Wrapper, public IViewDocumentHost {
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
  // Read by the phone handlers' thread too (phone_side_services.h).
  std::atomic<int> m_bOpenPending{0};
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
  // What the routers end in; installed unless another implementation (a test's) already is.
  CMainFrameRoutines m_ownRoutines{*this};
  CMainFrameStepPlayers m_ownStepPlayers{*this};
  CMainFramePageEvents m_ownPageEvents{*this};
  // The phone side's exporter, pack queues and information sender, where nothing else is installed, and the
  // classroom the phone handlers ask.
  CPhoneSideServices m_phoneSide{m_bOpenPending};
  // The packaging driver that opens packs, where nothing else is installed.
  CFramePackage m_ownPackage{&CMainFrame::MainWindow};
  CFrameUploadPack m_ownUploadPack{m_ownPackage, &CMainFrame::MainWindow};
  std::shared_ptr<COfficeFrameLink> m_officeLink;
  CCloudContentPeers m_cloudContentPeers;
  CJsonEventRouter m_jsonEventRouter;
  CControlResultRouter m_controlResults{*this};
  CLuaEventRouter m_luaEvents{*this};
  CCourseSyncUpload m_courseUpload{*this};
  void OnLuaEvent(const std::string& name, const std::string& argument) override;
  // The VR players' modules: true when present, else they are fetched.
  bool CheckPanovueModule();
  bool CheckPanolessoModule();

  // The frame's own window messages, before its message map, F5, its caption and
  // floating-window events and the update client's statuses (app/frame/routing).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  CFrameWindowMessages m_windowMessages{*this};
  CUpdateStatusHandler m_updateStatus{*this};
  CFrameEventHandlers m_eventHandlers{*this};
  // The teacher on the head button and the account pop-up under it.
  CAccountCaption m_accountCaption{*this};

  // The UI commands windows and tools post to the frame (message 2027, app/frame/routing).
  LRESULT OnUICommand(WPARAM action, LPARAM argument);
  CUICommandDispatcher m_uiCommands{*this};

  // Host-window attachment, the floating windows and the host-window watchers
  // (attach_host_window.cpp, attach_float_placement.cpp, watch_*.cpp).
  bool AttachPPTWindow(HWND host);
  // Button 9 (and 20 with the phone module) follow `first`, the command buttons `others`.
  void EnableCaptionButtons(bool first, bool others);
  void StartPPTDockWatchThread();
  CFullPageWatcher m_fullPageWatcher;
  CHostDockWatcher m_dockWatcher;
  UINT_PTR m_nRelayoutTimer = 0;
  UINT m_nLastSizeKind = 0;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  int m_nRememberedWidth = 0;
  bool m_bUseRememberedWidth = false;
  bool m_bCaptionOffForFullPage = false;

 protected:
  LRESULT OnPlaceAddSlideWindow(WPARAM wParam, LPARAM lParam);
  LRESULT OnPlaceExercisesWindow(WPARAM wParam, LPARAM lParam);
  LRESULT OnPlaceVRDistributeWindow(WPARAM wParam, LPARAM lParam);
  LRESULT OnPlaceModularityWindow(WPARAM wParam, LPARAM lParam);
  LRESULT OnAttachHostWindow(WPARAM wParam, LPARAM lParam);
  LRESULT OnRememberHostWidth(WPARAM wParam, LPARAM lParam);
  LRESULT OnHostWatch(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void OnMove(int x, int y);

 private:
  void OnFullPageViewShown();
  void OnFullPageViewGone();
  void CreateHostOwnedFloatWindows(HWND host);
  int HostWindowWidth(int frameWidth) const;
  // The embedded host window over the client area left of the side panel, as the frame is now.
  void PlaceHostWindow();
  // The rest of the caption set-up and the frame's moves (main_frame_auxiliary.cpp, main_frame_layout.cpp).
  void CreateAuxiliaryWindows();
  void StartFirstUpdateCheck();
  void PostTipPlacements();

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

  // ---- Frame commands and outside players, opening documents, packs and host switching ----
  // (main_frame_commands*.cpp, main_frame_open*.cpp, main_frame_host_switch*.cpp)
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  bool LaunchPanomira(const std::wstring& program, const std::wstring& media);
  bool ClosePanomira();
  bool Close3DAmination();
  bool CloseBeakron();
  bool ClosePresentationPlayer();
  bool ClosePlayerWindow();
  bool ClosePanovueWindow();
  // Starts the program and embeds its first window in the show once it appears
  // (polled by a timer, given up after 10 s); true when the program started.
  bool LaunchEmbeddedPlayer(const std::wstring& program);
  bool PlayVrTag(const std::wstring& payload);
  bool PlayVrCourseTag(const std::wstring& payload);
  bool PlayLabTag(const std::wstring& payload);
  bool LaunchPanolesso(const std::wstring& program);
  void Show3DPresentation(const std::wstring& path);
  bool OnSlidesExported(const std::wstring& path, const std::wstring& folder, bool failed);
  static void ExportFor3DPresentation(const std::wstring& path, const std::wstring& folder);
  static bool StartCubeshow(const std::wstring& folder);
  // The slide folder of a presentation for the 3D presentation tool; empty when the path has no file name.
  static std::wstring SlideFolderFor3DPresentation(const std::wstring& path);

  void OpenDoc(const std::wstring& path, int embed) override;
  void PromptOpenPresentation();
  void PromptOpenAnyPresentation();
  void OpenPendingDocument();
  void NewPresentation() override;
  static std::vector<SFileFilter> PowerPointOpenFilters();
  static std::vector<SFileFilter> OfficeSuiteOpenFilters();

  void OpenChosenPresentation(const std::wstring& path);
  bool OpenPackedPresentation(const std::wstring& packPath, bool extendedOpen);
  // Runs StartChangePPTMode on the frame's host-switch thread, with the
  // application's open file and the requested mode as they are now.
  void StartHostSwitchThread();
  // The switch thread's body: only window-handle and host calls run there;
  // every step that touches the frame or its windows is posted to the UI thread.
  void StartChangePPTMode(const std::wstring& openFilePath, int requestedMode);
  bool CheckOfficeModule();
  static bool IsOfficeModuleInstalled();
  int SaveAndCloseWithShade(const std::wstring& path, int a, int b, int c, int d);
  int StartClassroomPlay(const std::wstring& text);
  // The record's fourth 32-bit word is the count of open presentations.
  int FinishSaveToCloud(const int32_t* record);
  // Deletes the host's backup files of the documents this frame opened, and no others.
  bool DeleteHostBackupFiles();
  static bool InstallPresentationFonts(const std::wstring& fonts);
  static void SyncLocalQuestions(const std::wstring& text, std::function<void(int, const std::string&)> delegate);

  int m_bClassroomPlayAllowed = 0;

 private:
  void OnPlayStarted(LPARAM lParam);
  void OnPlayStopped();
  void OnSlideChanged(LPARAM lParam);
  void OnDocumentClosed();
  // The office died under the teacher: its document opens again from its last save, and they are told.
  void OnOfficeDied();
  void PlayOverlay(const SOverlayRecord& record, int index);
  void CloseEmbeddedAndUnityChain(const wchar_t* title);
  bool StartAndEmbed(const SPlayerStart& start);
  void OnPlayerPollTick();
  static void PlayerPollTimer(HWND window, UINT, UINT_PTR, DWORD);
  bool OpenPresentationPath(const std::wstring& path, bool extendedOpen);
  void FinishHostSwitch(bool newPresentation, int requestedMode);
  void NoteOpenedDocument(const std::wstring& path);

  // The frame's place before the show's tool bar made it give way, back at every end of a show.
  CShowFramePlacement m_showPlacement;
  std::recursive_mutex m_launcherLock;
  unsigned m_pollProcess = 0;
  std::wstring m_pollProgram;
  DWORD m_pollStartTick = 0;
  std::vector<std::wstring> m_openedDocumentNames;  // file names without extension
  std::jthread m_hostSwitchThread;  // last member: joined before the rest goes

  // ---- The windows that follow the frame (main_frame_layout.cpp), the frame's own save ----
 public:
  // Read and cleared by the host's save event on the host's thread: true once
  // after the frame started a save of its own (main_frame_host_switch.cpp).
  static bool TakeOwnSaveFlag();

 private:
  void PlaceFollowers();
  void ShowUpdateWindowPutAway(UINT kind);
  inline static std::atomic<bool> s_ownSave{false};
};
