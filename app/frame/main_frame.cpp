/*
 * Builds the main window, wires it to the rest of the program and takes the wiring down again.
 * PreCreateWindow gives it a window class of its own; OnCreate then fills empty service slots,
 * chooses the host, publishes the window handle, docks the side panel and starts the watchers, in
 * an order later steps rely on. With a host mode other than 0, a second thread asks for the first
 * document while the UI thread may show the start-up window, and one atomic flag settles which of
 * them has to act. The destructor withdraws only what is still this frame's own.
 */
#include "app/frame/main_frame.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "account/client/zv_cloud_user.h"
#include "app/controls/float_shadow_window_ui.h"
#include "app/frame/attach_float_windows.h"
#include "app/frame/host_mode.h"
#include "app/frame/main_frame_delegates.h"
#include "app/frame/office_frame_link.h"
#include "app/services/frame_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/json_config.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/sibling/vr_dispatch_events.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_messages.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_state.h"
#include "platform/dui/language.h"
#include "platform/win/last_error.h"
#include "platform/win/menu.h"
#include "platform/win/registry.h"
#include "platform/win/window_placement.h"

IMPLEMENT_DYNCREATE(CMainFrame, CSkinFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CSkinFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_COPYDATA()
ON_MESSAGE(WM_ERASEBKGND, &CMainFrame::OnEraseBkgnd)
ON_MESSAGE(kSentEventMessage, &CMainFrame::OnEventMessage)
ON_MESSAGE(kPostedEventMessage, &CMainFrame::OnPostedEventMessage)
// Host-window attachment, floating windows and watchers.
ON_MESSAGE(kPlaceAddSlideWindowMessage, &CMainFrame::OnPlaceAddSlideWindow)
ON_MESSAGE(kPlaceExercisesWindowMessage, &CMainFrame::OnPlaceExercisesWindow)
ON_MESSAGE(kPlaceVRDistributeWindowMessage, &CMainFrame::OnPlaceVRDistributeWindow)
ON_MESSAGE(kPlaceModularityWindowMessage, &CMainFrame::OnPlaceModularityWindow)
ON_MESSAGE(kAttachHostWindowMessage, &CMainFrame::OnAttachHostWindow)
ON_MESSAGE(kNewDocumentDoneMessage, &CMainFrame::OnRememberHostWidth)
ON_MESSAGE(kHostWatchMessage, &CMainFrame::OnHostWatch)
ON_WM_TIMER()
ON_WM_MOVE()
END_MESSAGE_MAP()

namespace {

constexpr int kTitleText = 127005;
constexpr int kSuiteMissingNotice = 123090;
constexpr int kSuiteMissingNoticeMs = 8000;
constexpr wchar_t kFrameClassName[] = L"Orvashow";
constexpr DWORD kPaneStyle = 0x56004100;
constexpr DWORD kPaneTabbedStyle = 0x20;
constexpr DWORD kPaneOwnStyle = 0xF;
constexpr int kFailedNewDocumentPauseMs = 500;
const char* const kLuaEvents[] = {"lua_PlayPPT", "lua_OverPlayPPT", "lua_StartSyncCourse", "lua_PlayChangePage"};

// Null until OnCreate publishes the window and again once that frame is destroyed; atomic so that
// MainWindow can be asked from any thread.
std::atomic<HWND> g_hMainFrame{nullptr};

void SetDaemonExitFlag(bool exiting) { CJsonConfig::GetInstance()->SetBool(L"apkupdate", L"PPTExit", exiting); }

// The first child whose class name contains `part`.
HWND FindChildByClassPart(HWND parent, const std::wstring& part) {
  // Looks at direct children only, and case counts in the comparison. The part is enough because
  // the rest of a class name may vary: "Afx:Slider" also finds "Afx:Slider:1".
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[256] = {};
    GetClassName(child, name, 256);
    if (std::wstring(name).find(part) != std::wstring::npos) return child;
  }
  return nullptr;
}

void DeleteEveryMenuItem(HWND frame) {
  HMENU menu = GetMenu(frame);
  if (menu == nullptr) return;
  // Goes from the last item to the first, because deleting by position moves the later items down:
  // with three items, 2, 1, 0 reaches each one, while 0, 1, 2 would skip the second.
  for (int item = GetMenuItemCount(menu) - 1; item >= 0; --item) {
    EnableMenuItem(menu, static_cast<UINT>(item), MF_BYPOSITION | MF_GRAYED);
    DeleteMenu(menu, static_cast<UINT>(item), MF_BYPOSITION);
  }
}

}  // namespace

CMainFrame::CMainFrame() : m_daemonEvents(&SetDaemonExitFlag) {
  CAppSettings* settings = GetAppSettings();
  m_nPictureCount = settings->GetInsertedPictureCount();
  m_nFlashCount = settings->GetInsertedFlashCount();
  m_nVideoCount = settings->GetInsertedVideoCount();
  GetCloudUserService()->LoadUsersInfo();
  for (const char* name : kLuaEvents) RegisterLuaEvent(name);
  CEventBus::GetInstance()->Subscribe(event_id::kCloseToRestart,
                                      MakeMainFrameEventDelegate(this, &CMainFrame::OnExitForUpdate));
}

// A slot is emptied only while it still holds this frame's member, since OnCreate leaves a slot
// alone that was already filled. Without this the slots would point into a destroyed frame.
CMainFrame::~CMainFrame() {
  if (&FrameRoutinesSlot::Get() == &m_ownRoutines) FrameRoutinesSlot::Install(nullptr);
  if (&ShowStepPlayersSlot::Get() == &m_ownStepPlayers) ShowStepPlayersSlot::Install(nullptr);
  if (&ShowPageEventsSlot::Get() == &m_ownPageEvents) ShowPageEventsSlot::Install(nullptr);
  if (&PPTPackageSlot::Get() == &m_ownPackage) PPTPackageSlot::Install(nullptr);
  if (&UploadPackServicesSlot::Get() == &m_ownUploadPack) UploadPackServicesSlot::Install(nullptr);
  if (m_officeLink) m_officeLink->LetGo();
  // The delegate is built from the same object and method as in the constructor, so that the bus
  // can match the subscription.
  CEventBus::GetInstance()->Unsubscribe(event_id::kCloseToRestart,
                                        MakeMainFrameEventDelegate(this, &CMainFrame::OnExitForUpdate));
  // The thread uses this frame, and destroying a joinable std::thread ends the program. The join
  // waits for a New that is still running; in host mode 0 no thread was started and there is
  // nothing to join.
  if (m_openDocumentThread.joinable()) m_openDocumentThread.join();
  // Ended while the wait layer still runs; a final close has ended it already.
  VRDispatchEvents::GetInstance()->Quit();
  // The handle is cleared only if it is still the one this frame published, so a frame made later
  // keeps its own. The copy in the member serves because the window itself may be gone by now.
  HWND expected = m_hPublishedWindow;
  g_hMainFrame.compare_exchange_strong(expected, nullptr);
}

HWND CMainFrame::MainWindow() { return g_hMainFrame.load(); }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& create) {
  if (!CSkinFrameWnd::PreCreateWindow(create)) return FALSE;
  // Kept in a member because the create structure takes only a pointer to the text, which has to
  // stay valid after this method returns.
  m_strTitle = DuiLib::CLanguage::GetText(kTitleText).GetData();
  create.lpszName = m_strTitle.c_str();
  WNDCLASSEX frameClass;
  // The class is registered once, as a copy of the one the base class chose under the frame's own
  // name; a second frame finds it and goes straight on. The base call has to come first, as it
  // supplies the class that is copied.
  if (!GetClassInfoEx(nullptr, kFrameClassName, &frameClass)) {
    if (!GetClassInfoEx(nullptr, create.lpszClass, &frameClass)) return FALSE;
    frameClass.lpszClassName = kFrameClassName;
    if (!RegisterClassEx(&frameClass)) return FALSE;
  }
  create.lpszClass = kFrameClassName;
  return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCT* create) {
  if (CSkinFrameWnd::OnCreate(create) == -1) return -1;
  // A slot that is already filled, for instance by a test, keeps its implementation.
  if (!FrameRoutinesSlot::IsInstalled()) FrameRoutinesSlot::Install(&m_ownRoutines);
  if (!ShowStepPlayersSlot::IsInstalled()) ShowStepPlayersSlot::Install(&m_ownStepPlayers);
  if (!ShowPageEventsSlot::IsInstalled()) ShowPageEventsSlot::Install(&m_ownPageEvents);
  m_officeLink = COfficeFrameLink::Install(this);
  const SHostModeChoice host = ChooseAndApplyHostMode();
  // The thread starts before the start-up window is shown, because it is the thread that closes
  // that window.
  if (host.mode != 0) {
    StartOpenDocumentThread();
    ShowStartupWindowUnlessReady();
  }
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  if (CPPTController* controller = manager ? manager->GetPPTController() : nullptr) controller->AdviseEventSink();
  // From here MainWindow returns this frame. While the start-up window was up it did not yet,
  // which is why the open-document thread uses the window member directly.
  m_hPublishedWindow = m_hWnd;
  g_hMainFrame = m_hWnd;
  DownloadManagerUISlot::Get().ShowCentered(m_hWnd, true);
  DeleteEveryMenuItem(m_hWnd);
  // Comes before PublishWindow, which hands the window to whatever the slots hold at that moment;
  // a service installed afterwards would not get it from there.
  m_phoneSide.InstallWhereEmpty();
  if (!PPTPackageSlot::IsInstalled()) PPTPackageSlot::Install(&m_ownPackage);
  if (!UploadPackServicesSlot::IsInstalled()) UploadPackServicesSlot::Install(&m_ownUploadPack);
  PublishWindow();
  WriteWindowForOtherPrograms();
  // A frame without its side panel would run without its commands: refuse it whole.
  if (!CreateMainPane()) return -1;
  if (HWND slider = FindChildByClassPart(m_hWnd, L"Afx:Slider")) ::EnableWindow(slider, FALSE);
  CreateCaptionContent();
  NoviceGuideSlot::Get().AttachTitleBar(m_hWnd);
  // After centring, the frame is made topmost and put straight back: that brings it in front of
  // the other ordinary windows without keeping it above them.
  CenterWindow();
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  CFloatShadowWindowUI::SetMainWindow(m_hWnd);
  // Needs the pane's window, so it can only follow CreateMainPane.
  CFloatShadowWindowUI::SetDockPane(m_wndMainPane.GetSafeHwnd());
  CFloatShadowWindowUI::Create(m_hWnd);
  if (manager) manager->SetNotifyWindow(m_hWnd);
  m_daemonEvents.Start();
  VRDispatchEvents::GetInstance()->Start();
  CefIpcQueueSlot::Get().Start();
  if (GetOfficeVersionType() >= 2) m_fullPageWatcher.Start(m_hWnd);
  CFrameWindowMessages::DeclareOutsideMessages();
  m_updateStatus.Listen();
  // Posted rather than called, so the fonts are loaded after creation has returned to the message
  // loop.
  PostMessage(WM_LOAD_COMMON_FONTS, 0, 0);
  if (host.suiteMissingNotice) ShowLanguageToast(kSuiteMissingNotice, true, kSuiteMissingNoticeMs);
  return 0;
}

// Returns false only when the pane window itself cannot be made; OnCreate then answers -1 and the
// frame's creation fails.
bool CMainFrame::CreateMainPane() {
  if (!m_wndMainPane.Create(L"", this, CRect(0, 0, 100, 600), FALSE, kMainPaneId, kPaneStyle, kPaneTabbedStyle,
                            kPaneOwnStyle)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnCreate -- the side panel could not be made");
    return false;
  }
  // Both the pane and the frame must allow the right side before DockPane can put the pane there.
  m_wndMainPane.EnableDocking(CBRS_ALIGN_RIGHT);
  EnableDocking(CBRS_ALIGN_RIGHT);
  DockPane(&m_wndMainPane);
  // As wide as the columns it shows from the start.
  m_wndMainPane.RecalcLayout();
  return true;
}

void CMainFrame::PublishWindow() {
  CEventBus::GetInstance()->SetMainWindow(m_hWnd);
  CHttpTaskManager::GetInstance()->SetMainWindow(m_hWnd);
  CUploadTaskManager::GetInstance()->SetMainWindow(m_hWnd);
  // The slots are read once, here, so each service must be in place beforehand.
  IFrameWindowListener* const listeners[] = {&ZVCloudFileSlot::Get(), &SlideImageExporterSlot::Get(),
                                             &PPTPackSlot::Get(), &ModuleDownloadManagerSlot::Get(),
                                             &LuaManagerSlot::Get()};
  for (IFrameWindowListener* listener : listeners) listener->SetMainWindow(m_hWnd);
}

void CMainFrame::WriteWindowForOtherPrograms() {
  // Written as a decimal number: handle 0x1A2B is stored as 6699, and a reader has to parse it as
  // such.
  const std::wstring handle = std::to_wstring(reinterpret_cast<uintptr_t>(m_hWnd));
  GetAppSettings()->WriteString(setting::kMainHwnd, handle);
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS) {
    // The settings entry is already written by now, so a registry that refuses the key costs only
    // the second copy of the handle.
    return;
  }
  RegSetValueEx(key, L"mainHwnd", 0, REG_SZ, reinterpret_cast<const BYTE*>(handle.c_str()),
                static_cast<DWORD>(handle.size() * sizeof(wchar_t)));
  RegCloseKey(key);
}

void CMainFrame::StartOpenDocumentThread() {
  m_openDocumentThread = std::thread([this] { OpenFirstDocument(); });
}

// Runs on its own thread. It makes the blank document and then takes its turn at the hand-over
// flag, whether or not that worked.
void CMainFrame::OpenFirstDocument() {
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  CPPTController* controller = manager ? manager->GetPPTController() : nullptr;
  {
    // The lock covers only the write to the shared office state and is released before New, so
    // that a slow document creation does not hold up others who need it.
    std::lock_guard<std::recursive_mutex> held(g_csPPTController);
    OfficeState().mainWindow = m_hWnd;
  }
  std::wstring name;
  if (controller && controller->New(name)) {
    g_bStartupDocumentCreated = true;
  } else {
    // A missing controller also counts as failure. The hand-over still follows half a second
    // later, so the start-up window does not stay open for a document that will not come.
    std::this_thread::sleep_for(std::chrono::milliseconds(kFailedNewDocumentPauseMs));
  }
  // exchange returns the earlier value, so whoever comes first reads false. If the UI thread was
  // first, its window is up and this reads true and closes it; if this thread is first, it reads
  // false, closes nothing, and the UI thread then reads true and shows no window.
  if (m_startupHandOver.exchange(true)) StartupWindowSlot::Get().Close();
}

void CMainFrame::ShowStartupWindowUnlessReady() {
  if (!m_startupHandOver.exchange(true)) StartupWindowSlot::Get().ShowModal(m_hWnd);
}

// This handler and the next differ only in the message number they pass on, from which the bus can
// tell a sent event from a posted one.
LRESULT CMainFrame::OnEventMessage(WPARAM wParam, LPARAM lParam) {
  return CEventBus::HandleFrameMessage(kSentEventMessage, wParam, lParam);
}

LRESULT CMainFrame::OnPostedEventMessage(WPARAM wParam, LPARAM lParam) {
  return CEventBus::HandleFrameMessage(kPostedEventMessage, wParam, lParam);
}
