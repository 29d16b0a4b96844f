// The outside players shown inside a slide show (VR media, VR course and lab
// players, programs a slide names) and the 3D presentation tool. A player's
// window is looked for by a frame timer every 100 ms, never by a loop on the
// UI thread, and the look-out ends after 10 s when no window came, or as soon
// as the player ends without one, which the teacher is told. Closing a
// player ends only the processes of it that this program started.
#include <cstdio>

#include "app/frame/main_frame.h"
#include "app/frame/own_host_process.h"
#include "app/services/frame_services.h"
#include "app/services/show_services.h"
#include "app/tools/missing_program_notice.h"
#include "app/settings/app_settings.h"
#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "core/text/string_util.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "platform/win/clock.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/screen.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"

namespace {

constexpr UINT_PTR kPlayerPollTimerId = 0x90100;
constexpr UINT kPlayerPollMs = 100;
constexpr DWORD kPlayerWindowWaitMs = 10000;
constexpr UINT kPlayerCloseMessage = 3025;
constexpr int kVrMediaKind = 6;
constexpr int kExportingNotice = 123039;
constexpr int kExportingNoticeMs = 3000;
constexpr size_t kSlideFolderNameLimit = 130;
const wchar_t kUnityClass[] = L"UnityWndClass";
const wchar_t kUnityHostClass[] = L"screenClass";
const wchar_t kVrCourseTitle[] = L"3D_Project";
const wchar_t kLabTitle[] = L"电路实验播放器";
const wchar_t kSlideCrcSection[] = L"PPTCRC";

void Log(const std::wstring& text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text.c_str()); }

// Closes the Unity windows nested under the Unity host window, deepest last.
void CloseUnityChain(const wchar_t* title) {
  HWND last = ::FindWindow(kUnityHostClass, nullptr);
  while (last != nullptr) {
    HWND child = ::FindWindowEx(last, nullptr, kUnityClass, title);
    if (child == nullptr) break;
    ::SendMessage(child, WM_CLOSE, 0, 0);
    last = child;
  }
}

// Posts WM_CLOSE to the top-level player window, closes its chain and ends its program.
void CloseUnityPlayer(const wchar_t* className, const wchar_t* title, const wchar_t* program) {
  if (HWND window = ::FindWindow(className, title)) ::PostMessage(window, WM_CLOSE, 0, 0);
  CloseUnityChain(title);
  KillOwnProcesses(program, true);
}

struct SProcessWindowSearch {
  DWORD processId;
  HWND found;
};

bool ProcessEnded(DWORD processId) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return true;
  DWORD code = STILL_ACTIVE;
  const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

BOOL FindProcessWindow(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<SProcessWindowSearch*>(search);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != wanted->processId) return TRUE;
  wanted->found = window;
  return FALSE;
}

std::wstring HexCrc(uint32_t crc, bool upper) {
  wchar_t text[16];
  std::swprintf(text, 16, upper ? L"%08X" : L"%08x", crc);
  return text;
}

}  // namespace

bool CMainFrame::LaunchPanomira(const std::wstring& program, const std::wstring& media) {
  std::lock_guard<std::recursive_mutex> held(m_launcherLock);
  if (program.empty()) return false;
  if (StartPlayer(VrMediaStart(program, media)) == 0) return false;
  if (HWND player = ::FindWindow(nullptr, L"Panomira")) {
    ::SetParent(player, g_hSlideShowWnd.load());
    ::SetWindowPos(player, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) manager->NotifyVRMediaStartByThread();
  return true;
}

bool CMainFrame::ClosePanomira() {
  HWND player = ::FindWindow(nullptr, L"Panomira");
  if (player != nullptr) ::PostMessage(player, kPlayerCloseMessage, 0, 0);
  KillOwnProcesses(L"Panomira.exe", true);
  return player != nullptr;
}

bool CMainFrame::Close3DAmination() {
  CloseUnityPlayer(kUnityClass, kVrCourseTitle, L"Panolesso.exe");
  return true;
}

bool CMainFrame::CloseBeakron() {
  CloseUnityPlayer(nullptr, kLabTitle, L"Beakron.exe");
  return true;
}

bool CMainFrame::ClosePresentationPlayer() {
  HWND player = ::FindWindow(nullptr, L"ZizuzodevUvezav");
  if (player != nullptr) ::PostMessage(player, kPlayerCloseMessage, 0, 0);
  KillOwnProcesses(L"Showrunna.exe", true);
  return player != nullptr;
}

bool CMainFrame::ClosePlayerWindow() {
  if (m_hPlayerWnd) ::PostMessage(m_hPlayerWnd, WM_CLOSE, 0, 0);
  return true;
}

bool CMainFrame::ClosePanovueWindow() {
  ClosePlayerWindow();
  PanovueClientSlot::Get().Close();
  return true;
}

bool CMainFrame::LaunchEmbeddedPlayer(const std::wstring& program) {
  PanovueClientSlot::Get().HidePlayer();
  return StartAndEmbed({program, {}, {}});
}

bool CMainFrame::PlayVrTag(const std::wstring& payload) {
  std::lock_guard<std::recursive_mutex> held(m_launcherLock);
  const std::vector<std::wstring> pieces = SplitString(payload, L'|');
  if (payload.empty() || pieces.size() < 2) return PanovueClientSlot::Get().HidePlayer();
  if (pieces[1] == L"1") return PanovueClientSlot::Get().Play(pieces[0], kVrMediaKind);
  if (pieces[1] != L"0") return false;
  // A slide may come from anywhere: it may start only what the program itself ships.
  const std::wstring program = ProgramInsideProgramFolder(pieces[0]);
  if (program.empty()) {
    Log(L"PlayVrTag: refused a program outside the program folder: " + pieces[0]);
    return false;
  }
  LaunchEmbeddedPlayer(program);
  return true;
}

bool CMainFrame::PlayVrCourseTag(const std::wstring& payload) {
  CloseEmbeddedAndUnityChain(nullptr);
  if (payload.empty()) return false;
  return StartAndEmbed(VrCourseStart(payload));
}

bool CMainFrame::PlayLabTag(const std::wstring& payload) {
  CloseEmbeddedAndUnityChain(kLabTitle);
  if (payload.empty()) return false;
  return StartAndEmbed(LabStart(payload, GetAppSettings()->IsModuleVisible(kClassroomPlayModule)));
}

bool CMainFrame::LaunchPanolesso(const std::wstring& program) {
  std::lock_guard<std::recursive_mutex> held(m_launcherLock);
  CloseEmbeddedAndUnityChain(nullptr);
  if (program.empty()) return false;
  return StartAndEmbed({program, {}, {}});
}

void CMainFrame::CloseEmbeddedAndUnityChain(const wchar_t* title) {
  if (m_hPlayerWnd) ::SendMessage(m_hPlayerWnd, WM_CLOSE, 0, 0);
  CloseUnityChain(title);
  m_hPlayerWnd = nullptr;
  m_pollProcess = 0;
}

bool CMainFrame::StartAndEmbed(const SPlayerStart& start) {
  const unsigned process = StartPlayer(start);
  if (process == 0) return false;
  m_pollProcess = process;
  m_pollProgram = start.program;
  m_pollStartTick = GetTickCount();
  ::SetTimer(m_hWnd, kPlayerPollTimerId, kPlayerPollMs, &CMainFrame::PlayerPollTimer);
  return true;
}

void CMainFrame::PlayerPollTimer(HWND window, UINT, UINT_PTR, DWORD) {
  auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(window));
  if (frame == nullptr) {
    ::KillTimer(window, kPlayerPollTimerId);
    return;
  }
  frame->OnPlayerPollTick();
}

void CMainFrame::OnPlayerPollTick() {
  SProcessWindowSearch search{m_pollProcess, nullptr};
  if (m_pollProcess != 0) ::EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) {
    if (m_pollProcess != 0 && ProcessEnded(m_pollProcess)) {
      TellProgramEndedAtOnce(m_pollProgram);
      ::KillTimer(m_hWnd, kPlayerPollTimerId);
      m_pollProcess = 0;
      return;
    }
    if (m_pollProcess != 0 && GetTickCount() - m_pollStartTick < kPlayerWindowWaitMs) return;
    if (m_pollProcess != 0) Log(L"The player showed no window within 10 s; the slide shows without it");
    ::KillTimer(m_hWnd, kPlayerPollTimerId);
    m_pollProcess = 0;
    return;
  }
  ::KillTimer(m_hWnd, kPlayerPollTimerId);
  m_pollProcess = 0;
  m_hPlayerWnd = search.found;
  ::SetWindowPos(search.found, HWND_TOPMOST, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                 SWP_SHOWWINDOW);
  ::ShowWindow(search.found, SW_SHOW);
  ::SetParent(search.found, g_hSlideShowWnd.load());
}

std::wstring CMainFrame::SlideFolderFor3DPresentation(const std::wstring& path) {
  std::wstring name = FromFsPath(ToFsPath(NativeRelativePath(path)).stem());
  if (name.empty()) return std::wstring();
  if (name.size() > kSlideFolderNameLimit) name.resize(kSlideFolderNameLimit);
  return JoinPath(ProgramPath(L"Cache\\PPTSlides"), name + L"_" + HexCrc(GetFileCrc32ByStream(path), false));
}

void CMainFrame::Show3DPresentation(const std::wstring& path) {
  const std::wstring folder = SlideFolderFor3DPresentation(path);
  if (folder.empty()) return;
  const std::wstring crc = HexCrc(GetFileCrc32ByStream(path), true);
  // Read as text: half of all CRCs are negative as integers, which the profile's integer reads turn into 0.
  const std::wstring recorded = GetAppSettings()->ReadString(kSlideCrcSection, crc, L"0");
  if (IsDirectoryPath(folder) && !recorded.empty() && recorded != L"0") {
    if (!IsProcessRunning(L"CUBESHOW.EXE")) StartCubeshow(folder);
    return;
  }
  ShowLanguageToast(kExportingNotice, false, kExportingNoticeMs);
  HWND frame = m_hWnd;
  SlideImageExporterJobsSlot::Get().AddJob(
      path, L"png", [frame](const std::wstring& exported, const std::wstring& slides, bool failed) {
        if (auto* self = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(frame))) {
          self->OnSlidesExported(exported, slides, failed);
        }
      });
}

bool CMainFrame::OnSlidesExported(const std::wstring& path, const std::wstring& folder, bool failed) {
  if (failed) return true;
  const uint32_t crc = GetFileCrc32ByStream(path);
  GetAppSettings()->WriteInt(kSlideCrcSection, HexCrc(crc, true), static_cast<int>(crc));
  ExportFor3DPresentation(path, folder);
  return true;
}

void CMainFrame::ExportFor3DPresentation(const std::wstring& path, const std::wstring& folder) {
  const std::wstring copy = JoinPath(folder, L"output.pptx");
  if (!CopyFileTo(path, copy, false)) return;
  StartPlayer(DeckoutStart(copy, folder));
}

bool CMainFrame::StartCubeshow(const std::wstring& folder) { return StartPlayer(CubeshowStart(folder)) != 0; }
