// Switching the presentation host between the presentation application and
// the office suite, on a thread of its own, and the small services around
// opening that other parts ask of the frame: the shade while saving, the
// classroom play, the end of a save to the cloud, the host's backup files,
// missing fonts and the local questions.
//
// The switch thread makes only host calls and window-handle calls; every step
// that touches the frame, its windows or the settings is posted to the UI
// thread and dropped there when the frame has gone meanwhile.
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/frame/main_frame.h"
#include "app/services/frame_services.h"
#include "app/services/host_mode_word.h"
#include "app/services/requested_host_mode.h"
#include "app/services/show_services.h"
#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "core/thread/main_thread_queue.h"
#include "platform/win/clock.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReopenPauseMs = 200;
constexpr int kClosePauseMs = 100;
constexpr int kSaveShade = 136036;
constexpr int kClassroomPlayShade = 136030;
constexpr int kLoginFirstNotice = 123006;
constexpr int kLoginFirstNoticeMs = 2000;
constexpr UINT kInnerDialogLoginMessage = 2031;
const wchar_t kOfficeModule[] = L"RedErezad";

void Log(const wchar_t* format, const std::wstring& text = std::wstring()) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, text.c_str());
}

// Runs the step on the UI thread while the frame of that window still exists.
void PostToFrame(HWND frame, std::function<void(CMainFrame&)> step) {
  util::detail::MainThreadFuncQueue::Instance().PostTask([frame, step = std::move(step)] {
    if (auto* self = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(frame))) step(*self);
  });
}

// A document the switch reopens in the new host: a named file of the host's
// own kinds that is neither a pack nor a cloud course copy.
bool ReopensAfterSwitch(const std::wstring& path) {
  if (path.empty() || path.find(L'.') == std::wstring::npos) return false;
  const std::wstring extension = ToUpperString(GetFileExtension(path));
  if (extension == L"ODP" || extension == L"DPS" || IsPackedPresentationFile(path)) return false;
  return path.find(L"ZVCloud\\Course") == std::wstring::npos && path.find(L"ZVCloud/Course") == std::wstring::npos;
}

std::wstring StemOf(const std::wstring& path) { return FromFsPath(ToFsPath(NativeRelativePath(path)).stem()); }

}  // namespace

void CMainFrame::StartHostSwitchThread() {
  // Made here on the UI thread, so that the posted steps run on it.
  util::detail::MainThreadFuncQueue::Instance();
  if (m_hostSwitchThread.joinable()) m_hostSwitchThread.join();
  m_hostSwitchThread = std::jthread([this, path = CPavletApp::GetInstance()->GetOpenFilePath(),
                                     mode = RequestedHostMode()] { StartChangePPTMode(path, mode); });
}

void CMainFrame::StartChangePPTMode(const std::wstring& openFilePath, int requestedMode) {
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  const HWND frame = m_hWnd;
  if (manager == nullptr || manager->ChangePPTMode(requestedMode) == 0) {
    PostToFrame(frame, [](CMainFrame& self) { StartupWindowSlot::Get().ShowOverMainFrame(self.m_hWnd, false); });
    return;
  }
  Log(L"CMainFrame::StartChangePPTMode Start");
  PostToFrame(frame, [](CMainFrame& self) { self.m_bShadeForSwitch = 1; });
  CPPTController* controller = manager->GetPPTController();
  if (controller) controller->AdviseEventSink();
  Log(L"CMainFrame::StartChangePPTMode strfilepath:%s", openFilePath);
  if (!ReopensAfterSwitch(openFilePath)) {
    PostToFrame(frame, [requestedMode](CMainFrame& self) { self.FinishHostSwitch(true, requestedMode); });
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kReopenPauseMs));
  if (controller) controller->EmbedPPTWindow(frame, false);
  PostToFrame(frame, [](CMainFrame& self) { self.m_dwOpenTick = GetTickCount(); });
  manager->OpenPPTByThread(openFilePath, 0);
  PostToFrame(frame, [requestedMode](CMainFrame& self) { self.FinishHostSwitch(false, requestedMode); });
}

void CMainFrame::FinishHostSwitch(bool newPresentation, int requestedMode) {
  if (newPresentation) NewPresentation();
  CourseSessionSlot::Get().ReapplyCurrentChapter();
  CPavletApp::GetInstance()->SetOpenFilePath(std::wstring());
  GetAppSettings()->WriteInt(setting::kPPTMode, requestedMode);
  SetHostMode(requestedMode);
  Log(L"CMainFrame::StartChangePPTMode End");
}

bool CMainFrame::CheckOfficeModule() {
  return Subscribe(
      [this](const std::wstring&) {
        SetRequestedHostMode(1);
        StartupWindowSlot::Get().ShowOverMainFrame(m_hWnd, true);
        StartHostSwitchThread();
        return true;
      },
      kOfficeModule, [](const std::wstring&) { return false; });
}

bool CMainFrame::IsOfficeModuleInstalled() { return IsModuleInstalled(kOfficeModule); }

int CMainFrame::SaveAndCloseWithShade(const std::wstring& path, int a, int b, int c, int d) {
  ShadeWindowSlot::Get().ShowShadeWindow(m_hWnd, kSaveShade);
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  if (manager == nullptr) return 0;
  s_ownSave = true;  // the host's save event that follows is the frame's own
  return manager->SaveAndCloseByThread(path, a, b, c, d);
}

bool CMainFrame::TakeOwnSaveFlag() { return s_ownSave.exchange(false); }

int CMainFrame::StartClassroomPlay(const std::wstring& text) {
  if (text.empty()) return 0;
  if (m_bClassroomPlayAllowed || CourseSessionSlot::Get().IsLoggedIn()) {
    ShadeWindowSlot::Get().ShowShadeWindow(m_hWnd, kClassroomPlayShade);
    CourseSessionSlot::Get().StartClassroomPlayControl();
    return 1;
  }
  if (CPanelInnerDlg* inner = m_wndMainPane.GetInner(0)) inner->PostMessage(kInnerDialogLoginMessage, 0, 0);
  ShowLanguageToast(kLoginFirstNotice, false, kLoginFirstNoticeMs);
  return 0;
}

int CMainFrame::FinishSaveToCloud(const int32_t* record) {
  m_bPackBusy = 0;
  if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->ClosePPTByThread(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(kClosePauseMs));
  if (record != nullptr && record[3] <= 1) OnDestroyBefore();
  return 1;
}

void CMainFrame::NoteOpenedDocument(const std::wstring& path) {
  const std::wstring stem = StemOf(path);
  if (!stem.empty()) m_openedDocumentNames.push_back(stem);
}

bool CMainFrame::DeleteHostBackupFiles() {
  std::error_code error;
  fs::directory_iterator entries(ToFsPath(GetPowerPointUserFolder()), error);
  if (error) return false;
  for (const fs::directory_entry& entry : entries) {
    if (entry.is_directory(error)) continue;
    const std::wstring name = FromFsPath(entry.path().filename());
    // The teacher's own documents keep their recovery copies.
    for (const std::wstring& opened : m_openedDocumentNames) {
      if (name.find(opened) == std::wstring::npos) continue;
      fs::remove(entry.path(), error);
      break;
    }
  }
  return true;
}

bool CMainFrame::InstallPresentationFonts(const std::wstring& fonts) {
  const std::string names = WideToAnsi(fonts);
  bool downloading = false;
  size_t from = 0;
  while (from <= names.size()) {
    size_t bar = names.find('|', from);
    if (bar == std::string::npos) bar = names.size();
    const std::string name = names.substr(from, bar - from);
    from = bar + 1;
    if (name.empty() || FontInStallSupportSlot::Get().IsFontInstalled(name)) continue;
    if (FontInStallSupportSlot::Get().DownloadFont(name)) downloading = true;
  }
  return downloading;
}

void CMainFrame::SyncLocalQuestions(const std::wstring& text, std::function<void(int, const std::string&)> delegate) {
  IZVCloudLocalQuestionManager& questions = ZVCloudLocalQuestionManagerSlot::Get();
  if (questions.Exists()) questions.SyncQuestions(text, std::move(delegate));
}
