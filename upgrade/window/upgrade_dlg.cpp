#include "upgrade/window/upgrade_dlg.h"

#include <unistd.h>

#include <filesystem>

#include "core/files/file_dialog.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/maker/kyrinternational/kyr_international.h"
#include "platform/maker/kyrnetwork/kyr_network.h"
#include "platform/maker/utilan/utilan.h"
#include "platform/win/debug_output.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/internet.h"
#include "platform/win/thread.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/wait.h"
#include "platform/win/window_placement.h"
#include "upgrade/dispatch/message_names.h"
#include "upgrade/dispatch/upgrade_dispatcher.h"
#include "upgrade/log/upgrade_log.h"
#include "upgrade/model/data_view_map.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/package/version_name.h"
#include "upgrade/view/control_lookup.h"
#include "upgrade/view/device_item_view.h"
#include "upgrade/view/localized_format.h"
#include "upgrade/view/upgrade_state_view.h"
#include "upgrade/window/message_box_ui.h"

namespace {

constexpr const char* kSource = "UpgradeDlg";
constexpr const char* kDeviceType = "pc";
constexpr int kRowHeight = 34;
constexpr int kNoticeType = 1;
constexpr int kNetworkNoticeType = 2;

struct TextOfControl {
  const wchar_t* control;
  const char* key;
};

const TextOfControl kFixedTexts[] = {
    {L"device_num_summary", "STRINGID_UPGRADE_PROMPT"},  {L"load_file", "STRINGID_UPGRADE_IMPORT_PACKAGE"},
    {L"upgrade_result", "STRINGID_UPGRAGE_FINISH"},      {L"upgrade_state", "STRINGID_DISPATCH_COMPLETE"},
    {L"start_button", "STRINGID_UPGRAGE_START"},         {L"upgrade_again", "STRINGID_UPGRAGE_RESTART"},
};

const TextOfControl kColumnHeaders[] = {
    {L"ip_address", "STRINGID_DISPATCH_IP_ADDRESS"},     {L"student_version", "STRINGID_UPGRADE_STUDENT_VERSION"},
    {L"teacher_version", "STRINGID_UPGRADE_TEACHER_VERSION"}, {L"status", "STRINGID_DISPATCH_STATUS"},
    {L"progress", "STRINGID_DISPATCH_PROGRESS"},
};

DeviceListManager* List() { return DeviceListManager::GetInstance(); }
CUpgradeDispatcher* Dispatcher() { return CUpgradeDispatcher::GetInstance(); }

void EndRun() {
  Dispatcher()->StopUpgrade();
  List()->phase = kPhaseEnded;
  List()->NotifyChange(nullptr);
}

// Copies the picked file beside the target under a temporary name and moves
// it over the target only after the running distribution was stopped, so no
// device ever reads a half-written package and a failed copy changes nothing.
bool CopyPackageOver(const std::wstring& picked, const std::wstring& target) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path to = Charset::UnicodeToUTF8(target);
  fs::create_directories(to.parent_path(), error);
  fs::path temporary = to;
  temporary += ".part" + std::to_string(getpid());
  if (!fs::copy_file(Charset::UnicodeToUTF8(picked), temporary, fs::copy_options::overwrite_existing, error)) {
    fs::remove(temporary, error);
    return false;
  }
  EndRun();
  fs::rename(temporary, to, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

CUpgradeDlg::CUpgradeDlg(UpgradePackageInfo* package) : m_pPackage(package) {}

// The list and the dispatcher outlive the window: they must not keep pointing to the
// package that goes with it.
CUpgradeDlg::~CUpgradeDlg() {
  if (m_pickedPackage == nullptr) return;
  if (List()->package == m_pickedPackage.get()) List()->package = nullptr;
  if (Dispatcher()->package == m_pickedPackage.get()) Dispatcher()->package = nullptr;
}

void CUpgradeDlg::SetTextOf(const wchar_t* name, const std::wstring& text) {
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(name)) {
    control->SetText(text.c_str());
  }
}

void CUpgradeDlg::InitWindow() {
  m_pUpgrading = m_PaintManager.FindControl(L"upgrading");
  for (const TextOfControl& text : kFixedTexts) {
    SetTextOf(text.control, InternationalGetString(text.key));
  }
  SetTextOf(L"upgrade_success_num", FormatLocalized("STRINGID_UPGRADE_SUCCESS_NUM", {0}, kCounterBufferChars));
  SetTextOf(L"upgrade_failed_num", FormatLocalized("STRINGID_UPGRADE_FAIL_NUM", {0}, kCounterBufferChars));
  m_pStartButton = FindTypedIn<DuiLib::CButtonUI>(m_PaintManager.GetRoot(), L"start_button", L"Button");
  m_pUpgradeAgain = FindTypedIn<DuiLib::CButtonUI>(m_PaintManager.GetRoot(), L"upgrade_again", L"Button");
  m_pUpgraded = m_PaintManager.FindControl(L"upgraded");
  m_pDeviceList = FindTypedIn<DuiLib::CContainerUI>(m_PaintManager.GetRoot(), L"device_list", L"Container");
  if (m_pDeviceList != nullptr) {
    for (const TextOfControl& header : kColumnHeaders) {
      SetTextOf(header.control, InternationalGetString(header.key));
    }
  }
  m_pStateView = new UpgradeStateView();
  m_pStateView->Attach(m_pUpgraded, m_pUpgrading);
  DataViewMap::GetInstance()->Bind(List(), m_pStateView);
}

void CUpgradeDlg::OnShown() {
  StartWaitForExit();
  Dispatcher()->Init(this, m_pPackage, kDeviceType);
  List()->package = m_pPackage;
  List()->NotifyChange(nullptr);
}

bool CUpgradeDlg::StartWaitForExit() {
  m_hEventOrvashowExit = OpenEvent(SYNCHRONIZE, FALSE, kEventUpgradeExit);
  UPGRADE_LOG(kSource, kLogTrace, nullptr, "m_hEventOrvashowExit = %d",
              static_cast<int>(reinterpret_cast<intptr_t>(m_hEventOrvashowExit)));
  if (m_hEventOrvashowExit == nullptr) {
    UPGRADE_LOG(kSource, kLogTrace, nullptr, "无法打开事件GLOBAL_EVENT_DISP_EXIT");
    return false;
  }
  DWORD threadId = 0;
  HANDLE thread = CreateThread(nullptr, 0, &CUpgradeDlg::WaitForExitEvent, this, 0, &threadId);
  UPGRADE_LOG(kSource, kLogTrace, nullptr, "WaitForOrvashowExit Thread Id %d", static_cast<int>(threadId));
  if (thread != nullptr) {
    CloseHandle(thread);
  }
  return threadId != 0;
}

DWORD CUpgradeDlg::WaitForExitEvent(void* window) {
  HANDLE exitEvent = static_cast<CUpgradeDlg*>(window)->m_hEventOrvashowExit;
  UPGRADE_LOG(kSource, kLogTrace, nullptr, "WaitForOrvashowExitEvent");
  DWORD result = WaitForSingleObject(exitEvent, INFINITE);
  UPGRADE_LOG(kSource, kLogTrace, nullptr, "WaitForOrvashowExitEvent Result %d", static_cast<int>(result));
  if (result == WAIT_OBJECT_0) {
    _exit(0);
  }
  return 0;
}

LRESULT CUpgradeDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam != 0) {
    ShowWindow(true, true);
    SetForegroundWindow(m_hWnd);
  }
  return WindowImplBase::HandleMessage(message, wParam, lParam);
}

LRESULT CUpgradeDlg::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    handled = true;
    return 0;
  }
  return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
}

void CUpgradeDlg::OnFinalMessage(HWND window) {
  WindowImplBase::OnFinalMessage(window);
  KyrNetwork::GetInstance()->Stop();
  Dispatcher()->notify = nullptr;
}

void CUpgradeDlg::Notify(DuiLib::TNotifyUI& msg) {
  struct Route {
    const wchar_t* type;
    const wchar_t* sender;
    void (CUpgradeDlg::*handler)();
  };
  static const Route kRoutes[] = {
      {L"click", L"close", &CUpgradeDlg::OnCloseClick},
      {L"click", L"start_button", &CUpgradeDlg::OnStartClick},
      {L"click", L"upgrade_again", &CUpgradeDlg::OnSyncAgainClick},
      {L"click", L"load_file", &CUpgradeDlg::ChoosePackage},
      {L"mouseenter", L"upgrade_again", &CUpgradeDlg::OnSyncAgainEnter},
      {L"mouseleave", L"upgrade_again", &CUpgradeDlg::OnSyncAgainLeave},
  };
  if (msg.pSender == nullptr) return;
  std::wstring sender = msg.pSender->GetName().GetData();
  for (const Route& route : kRoutes) {
    if (msg.sType == route.type && wcscasecmp(sender.c_str(), route.sender) == 0) {
      OutputDebugStringW((msg.sType.Str() + L"\t\t" + sender + L"\r\n").c_str());
      (this->*route.handler)();
    }
  }
}

void CUpgradeDlg::OnCloseClick() {
  if (List()->phase == kPhaseRunning) {
    EndRun();
  }
  Close(1);
}

void CUpgradeDlg::OnStartClick() {
  if (List()->phase == kPhaseRunning) {
    EndRun();
    return;
  }
  RunUpgrade("STRINGID_UPGRADE_SYNC_COMPLETE");
}

void CUpgradeDlg::OnSyncAgainClick() { RunUpgrade("STRINGID_UPGRADE_NO_SYNC_DEVICE"); }

void CUpgradeDlg::RunUpgrade(const char* nothingToDoKey) {
  DWORD flags = 0;
  if (!InternetGetConnectedState(&flags, 0)) {
    ShowNotice("STRINGID_COMMON_TEACHER_NETWORK_BREAK", kNoticeType);
    return;
  }
  bool dispatched = Dispatcher()->doDispatch();
  bool upgraded = Dispatcher()->doUpgrade();
  if (!dispatched && !upgraded) {
    ShowNotice(nothingToDoKey, kNoticeType);
  }
}

void CUpgradeDlg::ShowNotice(const char* contentKey, int type) {
  ShowUpgradeMessageBox(m_hWnd, InternationalGetString(contentKey).c_str(),
                        InternationalGetString("STRINGID_INFO_TIPS").c_str(),
                        InternationalGetString("STRINGID_INFO_OK").c_str(), type);
}

void CUpgradeDlg::OnSyncAgainEnter() {
  if (m_pUpgradeAgain == nullptr) return;
  m_pUpgradeAgain->SetShowHtml(true);
  m_pUpgradeAgain->SetText((L"{u}" + InternationalGetString("STRINGID_UPGRADE_SYNC_AGAIN") + L"{/u}").c_str());
}

void CUpgradeDlg::OnSyncAgainLeave() {
  if (m_pUpgradeAgain == nullptr) return;
  m_pUpgradeAgain->SetShowHtml(true);
  m_pUpgradeAgain->SetText(InternationalGetString("STRINGID_UPGRADE_SYNC_AGAIN").c_str());
}

void CUpgradeDlg::ChoosePackage() {
  std::vector<std::wstring> paths;
  static const wchar_t kFilter[] = L"All(*.*)\0*.*\0Text(*.exe)\0*.exe\0";
  const std::wstring filter(kFilter, std::size(kFilter));
  if (ShowOpenFileDialog(m_hWnd, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, L"", filter, paths) <= 0 || paths.empty()) {
    return;
  }
  std::wstring fileName = FileUtils::getFileName(paths.front());
  if (!IsMatchingPackageName(fileName)) {
    ShowNotice("STRINGID_UPGRADE_IMPORT_VERSION_ILLEGAL", kNoticeType);
    return;
  }
  std::wstring target = CommonUtils::getUpgradePath() + fileName;
  if (!CopyPackageOver(paths.front(), target)) {
    ShowNotice("STRINGID_UPGRADE_IMPORT_PACKAGE_FAIL", kNoticeType);
    return;
  }
  List()->phase = kPhaseReady;
  List()->NotifyChange(nullptr);
  auto picked = std::make_unique<UpgradePackageInfo>(target);
  m_pPackage = picked.get();
  List()->package = m_pPackage;
  List()->NotifyChange(nullptr);
  SelectedVersionName = Charset::UnicodeToUTF8(m_pPackage->version);
  List()->RefreshAllItems();
  Dispatcher()->Init(this, m_pPackage, kDeviceType);
  m_pickedPackage = std::move(picked);
}

void CUpgradeDlg::OnNetworkChanged(bool available) {
  if (available == m_bNetworkAvailable) return;
  m_bNetworkAvailable = available;
  if (available) {
    ++Dispatcher()->connectCount;
    List()->RefreshAllItems();
    Dispatcher()->Init(this, m_pPackage, kDeviceType);
    return;
  }
  if (List()->phase == kPhaseRunning) {
    Dispatcher()->StopUpgrade();
  }
  ShowNotice("STRINGID_NETWORK_CHECK_NETWORK", kNetworkNoticeType);
}

int CUpgradeDlg::OnDeviceChanged(DeviceItemData* item) {
  if (item == nullptr) return 0;
  IRefreshView* view = DataViewMap::GetInstance()->Find(item);
  if (view == nullptr) {
    DuiLib::CControlUI* row = m_rowBuilder.IsLoaded()
                                  ? m_rowBuilder.Create(nullptr, m_pPaintManager, nullptr)
                                  : m_rowBuilder.Create(L"Upgrade\\device_item.xml", nullptr, nullptr, m_pPaintManager, nullptr);
    if (row == nullptr || m_pDeviceList == nullptr) return 0;
    row->SetFixedHeight(kRowHeight);
    m_pDeviceList->Add(row);
    view = new DeviceItemView(row);
    DataViewMap::GetInstance()->Bind(item, view);
  }
  item->NotifyChange(view);
  return 0;
}
