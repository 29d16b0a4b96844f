#include "resource/upload/explorer/rh_upload_operate_files.h"

#include <filesystem>

#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/helpers/file_type_table.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/thread/main_thread_queue.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/ui_thread.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/bar/list_bar_dlg.h"

namespace {

constexpr UINT kCheckUploadFiles = 1342;
constexpr UINT kShowUploadPanel = 1343;
constexpr UINT kUICommandMessage = 2027;
constexpr WPARAM kFromExplorer = 1;
constexpr WPARAM kForwardedList = 1;
constexpr WPARAM kShowSignIn = 217;
constexpr int kEmptyFilesText = 12813;
constexpr DWORD kToastMs = 2000;

bool SignedIn() {
  ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user != nullptr && user->UserId() != 0;
}

bool RefusedKind(const std::wstring& path) {
  const int type = GetFileTypeId(FileTypes(), path);
  return type == kFileTypePackage || type == kFileTypeInteractivePackage || type == kFileTypeOther;
}

// A file the list names that holds something, or that cannot be looked at (the upload then says why).
bool HoldsBytesOrUnreadable(const std::wstring& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(ToFsPath(path), error);
  return error || size != 0;
}

void PostToMain(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HWND main = ApplicationMainWindow()) ::PostMessage(main, message, wParam, lParam);
}

}  // namespace

RHUploadOperateFiles* RHUploadOperateFiles::GetInstance() {
  // Made once under the run-time's own lock, and kept until the process exits.
  static auto* instance = new RHUploadOperateFiles;
  return instance;
}

RHUploadOperateFiles::RHUploadOperateFiles() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &RHUploadOperateFiles::OnLogin));
  bus->Subscribe(event_id::kLoggedOut, MakeEventDelegate(this, &RHUploadOperateFiles::OnLogout));
  bus->Subscribe(event_id::kAccountWindowClosing, MakeEventDelegate(this, &RHUploadOperateFiles::OnLogout));
}

RHUploadOperateFiles::~RHUploadOperateFiles() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &RHUploadOperateFiles::OnLogin));
  bus->Unsubscribe(event_id::kLoggedOut, MakeEventDelegate(this, &RHUploadOperateFiles::OnLogout));
  bus->Unsubscribe(event_id::kAccountWindowClosing, MakeEventDelegate(this, &RHUploadOperateFiles::OnLogout));
}

void RHUploadOperateFiles::SetSelectedFiles(const std::wstring& files, int forwarded) {
  // The first start reads its command line on a start-up thread; the list and the windows belong to the UI thread.
  if (!orva::win::IsUiThread()) {
    util::detail::MainThreadFuncQueue::Instance().PostTask(
        [files, forwarded] { GetInstance()->SetSelectedFiles(files, forwarded); });
    return;
  }
  if (forwarded != 0) PostToMain(kShowUploadPanel, kForwardedList, 0);
  OnSelectedFiles(files);
}

void RHUploadOperateFiles::OnSelectedFiles(const std::wstring& files) {
  m_stored = files;
  if (SignedIn()) {
    m_started = true;
    HandOn();
    return;
  }
  m_started = false;
  if (HWND main = ApplicationMainWindow()) CListBarDlg::GetInstance(main)->keepCloudDrive = true;
  PostToMain(kUICommandMessage, kShowSignIn, 0);
}

void RHUploadOperateFiles::HandOn() {
  SplitFileList(m_stored);
  ClassifyFiles();
  StartRHUpload(std::vector<std::wstring>(m_uploadable), std::vector<std::wstring>(m_rejected));
}

// Always true: a list that has nothing to hand on must not end the sign-in for the listeners after this one.
bool RHUploadOperateFiles::OnLogin(SEventRecord*) {
  if (m_started || m_stored.empty()) return true;
  HandOn();
  m_started = true;
  return true;
}

bool RHUploadOperateFiles::OnLogout(SEventRecord*) {
  m_started = false;
  m_stored.clear();
  m_uploadable.clear();
  m_rejected.clear();
  return true;
}

void RHUploadOperateFiles::SplitFileList(const std::wstring& text) {
  m_allFiles.clear();
  size_t from = 0;
  while (from < text.size()) {
    const size_t bar = text.find(L'|', from);
    // The producer ends every path with a bar: text after the last one is no whole path.
    if (bar == std::wstring::npos) break;
    m_allFiles.push_back(text.substr(from, bar - from));
    from = bar + 1;
  }
}

void RHUploadOperateFiles::ClassifyFiles() {
  m_uploadable.clear();
  m_rejected.clear();
  for (const std::wstring& path : m_allFiles) {
    // An empty piece between two bars, a folder or a device is no file to upload or to report.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(ToFsPath(path), error)) continue;
    (RefusedKind(path) ? m_rejected : m_uploadable).push_back(path);
  }
}

void RHUploadOperateFiles::StartRHUpload(const std::vector<std::wstring>& uploadable,
                                         const std::vector<std::wstring>& rejected) {
  if (uploadable.empty()) {
    // The frame's handler owns and frees the list it is given.
    if (!rejected.empty()) {
      PostToMain(kCheckUploadFiles, kFromExplorer, reinterpret_cast<LPARAM>(new std::vector<std::wstring>(rejected)));
    }
    return;
  }
  bool anyBytes = false;
  for (const std::wstring& path : uploadable) {
    if (HoldsBytesOrUnreadable(path)) {
      anyBytes = true;
      break;
    }
  }
  if (!anyBytes) {
    ShowToast(DuiLib::CLanguage::GetText(kEmptyFilesText).GetData(), false, kToastMs);
    return;
  }
  HWND main = ApplicationMainWindow();
  if (main != nullptr) CListBarDlg::GetInstance(main)->CollapseExpanded();
  static bool uploadLayoutShown = false;
  if (!uploadLayoutShown) {
    // The list bar shows the group explorer's upload page with its upload button marked, as its own click does.
    BroadcastEvent(event_id::kListUpload, 0, 0);
    uploadLayoutShown = true;
  }
  CGroupExplorerUI::GetInstance()->AddUploadFiles(uploadable, rejected);
}
