// The frame's closing chain: OnClose decides whether the close goes ahead,
// passes through the host's save question or is ignored; OnDestroyBefore
// closes what runs beside the frame and asks the host to quit; the final close
// ends the related programs and the program itself.
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/browser/zv_cef_lib.h"
#include "app/frame/host_mode.h"
#include "app/frame/main_frame.h"
#include "app/frame/own_host_process.h"
#include "app/services/frame_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/json_config.h"
#include "app/tools/sonmesh_helper.h"
#include "app/tools/video_player_helper.h"
#include "cloud/statistics/statistics.h"
#include "core/log/log.h"
#include "core/process/process_lookup.h"
#include "core/sibling/vr_dispatch_events.h"
#include "core/sibling/window_helpers.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_state.h"
#include "platform/win/clock.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/runtime_withdrawal.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kFreshDocumentMs = 1000;
constexpr int kRestorePauseMs = 200;
constexpr int kCloseAfterAction = 7;
constexpr int kExitForUpdateAfterAction = 30;
constexpr int kHostKillAttempts = 3;
constexpr int kHostKillPauseMs = 50;
constexpr int32_t kExitStatisticsEvent = 1011;

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

bool HostStarting() {
  std::lock_guard<std::recursive_mutex> held(g_csPPTController);
  return OfficeState().hostStarting;
}

bool HostMadeADocumentJustNow() { return GetTickCount() - g_dwLastNewTick.load() < kFreshDocumentMs; }

// Flushes what the process still holds in memory and ends it at once, as
// terminating itself would: no exit handlers run on the threads still going,
// so the process leaves the runtime folder itself first.
void EndProcess(int code) {
  FlushLogs();
  CJsonConfig::GetInstance()->Save();
  orva::win::WithdrawFromRuntimeFolder();
  _exit(code);
}

}  // namespace

void CMainFrame::OnClose() {
  if (m_bClosing || m_bPackBusy) return;
  Log(L"OnClose -- Start");
  if (HostStarting() || HostMadeADocumentJustNow()) {
    FinalClose();
    m_bClosing = false;
    return;
  }
  if (!g_bPPTEmbedded.load()) {
    OnDestroyBefore();
    m_bClosing = false;
    return;
  }
  if (DismissFullPageView()) {
    Log(L"OnClose return -- OnApplicationClose");
    m_bClosing = false;
    return;
  }
  m_bClosing = true;
  RestoreIfMinimised();
  Log(L"OnClose -- IsPPTChangedReadOnlyByThread");
  if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) {
    manager->SavePPTByThread(0, kCloseAfterAction);
  }
}

bool CMainFrame::OnExitForUpdate(SEventRecord* record) {
  const int reopen = static_cast<int>(record->first);
  m_bClosing = true;
  m_bReopenAfterUpdate = reopen;
  if (reopen == 0) RestoreIfMinimised();
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  if (g_bPPTEmbedded.load() && manager) {
    manager->SavePPTByThread(0, kExitForUpdateAfterAction);
    return true;
  }
  m_bCoverUpdateOnExit = 1;
  OnDestroyBefore();
  return true;
}

int CMainFrame::OnDestroyBefore() {
  Log(L"OnClose -- OnDestroyBefore");
  ScreenInstrumentUISlot::Get().CloseInstrument();
  Log(L"OnDestroyBefore -- ClosePanomira");
  Log(L"OnDestroyBefore -- Close3DAmination");
  if (m_hPlayerWnd) ::PostMessage(m_hPlayerWnd, WM_CLOSE, 0, 0);
  PanovueClientSlot::Get().Close();
  Log(L"OnDestroyBefore -- ZVCloudDestroy");
  ZVCloudFileSlot::Get().CancelAllDownloads();
  ZVCloudFileSlot::Get().StopLocalQuestionServer();
  Log(L"OnDestroyBefore -- KyrPlayerDestroy");
  KyrPlayerSlot::Get().UnInit();
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  if (g_bPPTEmbedded.load() && manager) {
    manager->QuitApplicationByThread();
    return 1;
  }
  FinalClose();
  return 1;
}

void CMainFrame::FinalClose() {
  WANClientManagerSlot::Get().SetExiting();
  CAppSettings* settings = GetAppSettings();
  if (settings->ReadInt(setting::kIconChanged) == 1) {
    wchar_t program[1024] = {};
    GetModuleFileName(nullptr, program, 1024);
    LockToWin7TaskBar(program);
    settings->WriteInt(setting::kIconChanged, 0);
    Log(L"OnClose -- LockToWin7TaskBar");
  }
  Log(L"OnClose -- CloseRelateApp");
  try {
    CloseRelatedPrograms();
  } catch (...) {
    // The program still ends, and a pending update still starts.
    Log(L"OnClose -- CloseRelateApp failed");
  }
  Log(L"OnClose -- Exit Process");
  if (m_bCoverUpdateOnExit) UpdateSlot::Get().RunCoverUpdate(m_bReopenAfterUpdate ? m_strDocPath : std::wstring());
  (m_endProcess ? m_endProcess : EndProcess)(0);
}

void CMainFrame::CloseRelatedPrograms() {
  // Only this copy's own helpers: another copy's unpack or laser keeps running.
  for (const wchar_t* helper : {L"LESSORIA.EXE", L"Unpaxo.exe", L"Glintor"}) KillChildProcessesByName(helper);
  // Ended, its videos with it: a close message would only start a player that has no window yet, and a player
  // left running outlives the program.
  CVideoPlayerHelper().Kill();
  CSonmeshHelper::GetInstance()->Kill();
  // Only the host this program started: the teacher's own office stays open.
  KillOwnHostProcessWithRetries(HostMode() == 0 ? L"POWERPNT.EXE" : L"SOFFICE.BIN", kHostKillAttempts,
                                kHostKillPauseMs);
  Log(L"OnClose -- Lib Exit");
  if (CZvCefLib::GetInstance()->IsInitialized()) CZvCefLib::GetInstance()->UnInit();
  UpdateSlot::Get().SignalStop();
  CefIpcQueueSlot::Get().SignalStop();
  LuaManagerSlot::Get().Stop();
  m_daemonEvents.Stop();
  VRDispatchEvents::GetInstance()->Quit();
  CPPTControllerManager::Shutdown();
  Log(L"OnClose -- DeletePowerPointBackupFile");
  DeleteHostBackupFiles();
  CStatistics::GetInstance()->ReportEvent(kExitStatisticsEvent);
}

void CMainFrame::RestoreIfMinimised() {
  if (!::IsIconic(m_hWnd)) return;
  ::ShowWindow(m_hWnd, SW_RESTORE);
  std::this_thread::sleep_for(std::chrono::milliseconds(kRestorePauseMs));
}

// The host's full-page File view shown inside the frame is dismissed first, so
// that a close the teacher asked for there only brings the presentation back.
bool CMainFrame::DismissFullPageView() {
  HWND view = ::FindWindowEx(m_hWnd, nullptr, L"FullpageUIHost", nullptr);
  if (view == nullptr) {
    if (HWND host = g_hPPTWnd.load()) view = ::FindWindowEx(host, nullptr, L"FullpageUIHost", nullptr);
  }
  if (view == nullptr || !::IsWindowVisible(view)) return false;
  CloseBackstageView(m_hWnd);
  return true;
}
