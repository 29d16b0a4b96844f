// The monitor thread: an idle host is hidden, a vanished one ends the program
// in order, and the host's own dialogs are kept in front of the frame.
#include <algorithm>
#include <chrono>
#include <cwctype>
#include <iterator>

#include "core/log/log.h"
#include "platform/win/ending_threads.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/sink/ppt_event_handler.h"

using namespace PowerPoint;

namespace {

constexpr int kPassMs = 500;
constexpr int kIdlePassesBeforeActing = 3;
constexpr int kDialogPauseMs = 1000;
constexpr int kLockRetryMs = 5;
constexpr int kDialogTextLimit = 260;

enum class EDialogAction {
  Front,         // to the front without staying on top
  TopmostOnce,   // kept on top, once per dialog
  FrontOnce,     // to the front once per dialog, left for the teacher to answer
};

struct SHostDialog {
  const wchar_t* titles[3];  // as the host's versions and languages name it
  EDialogAction action;
};

// The host's message box first: the font question is answered there.
const SHostDialog kHostDialogs[] = {
    {{L"Microsoft Office PowerPoint", L"Microsoft PowerPoint", nullptr}, EDialogAction::Front},
    {{L"插入声音", L"插入音频", L"Insert Audio"}, EDialogAction::TopmostOnce},
    {{L"插入影片", L"插入视频文件", L"Insert Video"}, EDialogAction::TopmostOnce},
    // Active content and the security notice are the teacher's decisions: shown, never answered.
    {{L"警告", nullptr, nullptr}, EDialogAction::FrontOnce},
    {{L"插入特殊符号", L"Symbol", nullptr}, EDialogAction::TopmostOnce},
    {{L"打开", L"Open", nullptr}, EDialogAction::TopmostOnce},
    {{L"Microsoft Office PowerPoint 安全声明", L"Microsoft PowerPoint 安全声明",
      L"Microsoft PowerPoint Security Notice"},
     EDialogAction::FrontOnce},
};

// The font-substitution question of the message box, answered "No": the font stays as it is.
const wchar_t* const kFontQuestions[] = {
    L"此字体在您当前使用的设备上不可用，因此可能会使用另一种字体显示和/或打印", L"是否仍使用该字体"};
constexpr wchar_t kFontAnswer[] = L"否(&N)";

HWND FindDialog(const SHostDialog& dialog) {
  for (const wchar_t* title : dialog.titles) {
    if (title == nullptr) continue;
    if (const HWND found = FindWindow(nullptr, title)) return found;
  }
  return nullptr;
}

void BringToFront(HWND dialog) {
  SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
}

void AnswerFontQuestion(HWND box) {
  const HWND text = FindWindowEx(box, nullptr, L"MSOUNISTAT", nullptr);
  if (text == nullptr) return;
  wchar_t question[kDialogTextLimit] = {};
  GetWindowText(text, question, kDialogTextLimit);
  const std::wstring asked = question;
  const bool font = std::any_of(std::begin(kFontQuestions), std::end(kFontQuestions),
                                [&](const wchar_t* part) { return asked.find(part) != std::wstring::npos; });
  if (!font) return;
  if (const HWND no = FindWindowEx(box, nullptr, L"Button", kFontAnswer)) PostMessage(no, BM_CLICK, 0, 0);
}

bool HostHasGone(CPPTController* controller) {
  auto* host = dynamic_cast<CPPTComController*>(controller);
  return host != nullptr && !host->IsHostRunning();
}

}  // namespace

void CPPTEventHandler::StartMonitorThread(_Presentation presentation) {
  std::unique_lock<std::mutex> held(m_monitorLock);
  if (m_monitor.joinable()) return;
  Tags tags = presentation.GetTags();
  std::wstring close = tags ? tags.Item(L"close") : std::wstring();
  std::transform(close.begin(), close.end(), close.begin(), [](wchar_t c) { return std::towlower(c); });
  if (close == L"thread") return;
  m_stopMonitor = false;
  m_monitor = std::thread([this] { MonitorPowerPoint(); });
}

int CPPTEventHandler::StopMonitorThread() {
  std::thread monitor;
  {
    std::lock_guard<std::mutex> held(m_monitorLock);
    if (!m_monitor.joinable()) return 0;
    m_stopMonitor = true;
    m_monitorWake.notify_all();
    monitor = std::move(m_monitor);
  }
  if (monitor.get_id() == std::this_thread::get_id()) {
    orva::win::JoinWhenEnded(std::move(monitor));  // asked from inside its own pass: it ends when that pass returns
  } else {
    monitor.join();
  }
  return 1;
}

bool CPPTEventHandler::PauseMonitor(int ms) {
  std::unique_lock<std::mutex> held(m_monitorLock);
  return !m_monitorWake.wait_for(held, std::chrono::milliseconds(ms), [this] { return m_stopMonitor; });
}

std::optional<int> CPPTEventHandler::CountOpenPresentations(CPPTController* controller) {
  std::unique_lock<std::recursive_mutex> call(g_csPPTController, std::defer_lock);
  while (!call.try_lock()) {
    if (!PauseMonitor(kLockRetryMs)) return std::nullopt;
  }
  return controller->CountOpenPresentations();
}

bool CPPTEventHandler::HostIsInUse(CPPTController* controller, bool& stopped) {
  const HWND host = m_hPPTWnd.load();
  if (m_bOpening.load()) return true;
  if (!IsWindowVisible(host)) return false;
  if (g_nPPTOpenCount.load() > 0 || IsSlideShowWindowValid() || controller == nullptr) return true;
  if (!GetPPTNeighbours()->IsMainFramePopupActive()) return true;
  const std::optional<int> open = CountOpenPresentations(controller);
  stopped = !open;
  return !open || *open != 0;
}

void CPPTEventHandler::HideIdleHost() {
  g_nPPTOpenCount = -1;
  ShowWindow(m_hPPTWnd.load(), SW_HIDE);
  PostMessage(GetPPTNeighbours()->MainFrameWindow(), WM_COMMAND, kHostHiddenCommand, 0);
}

void CPPTEventHandler::MonitorPowerPoint() {
  g_bPPTMonitorArmed = true;
  ShowWindow(m_hPPTWnd.load(), SW_SHOW);
  CPPTControllerManager* manager = Manager();
  CPPTController* controller = manager != nullptr ? manager->GetPPTController() : nullptr;
  int idle = 0;
  try {
    while (PauseMonitor(kPassMs)) {
      // A host that has gone counts down even after the monitor hid it: its windows may outlive it.
      const bool gone = HostHasGone(controller);
      const HWND host = m_hPPTWnd.load();
      const HWND popup = host != nullptr && !gone ? GetLastActivePopup(host) : nullptr;
      if (popup != nullptr && popup != host) continue;  // the host shows a dialog of its own
      bool stopped = false;
      const bool inUse = !gone && HostIsInUse(controller, stopped);
      if (stopped) break;
      if (inUse) {
        idle = 0;
        g_bPPTMonitorArmed = true;
        WatchPowerPointDialogs();
        continue;
      }
      if ((!gone && !g_bPPTMonitorArmed.load()) || idle++ < kIdlePassesBeforeActing) continue;
      g_bPPTMonitorArmed = false;
      if (!gone) {
        HideIdleHost();
        continue;
      }
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MainWindowMoniter host gone, the program ends");
      GetPPTNeighbours()->RequestOrderlyExit();
      break;
    }
  } catch (const _com_error&) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MainWindowMoniter Thread Error!");
  }
}

void CPPTEventHandler::WatchPowerPointDialogs() {
  for (const SHostDialog& known : kHostDialogs) {
    const HWND dialog = FindDialog(known);
    if (dialog == nullptr) continue;
    if (known.action == EDialogAction::Front) {
      BringToFront(dialog);
      AnswerFontQuestion(dialog);
      continue;
    }
    if (m_hLastDialog.exchange(dialog) == dialog) continue;
    if (known.action == EDialogAction::TopmostOnce) {
      SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    } else {
      BringToFront(dialog);
    }
    if (!PauseMonitor(kDialogPauseMs)) return;
  }
}
