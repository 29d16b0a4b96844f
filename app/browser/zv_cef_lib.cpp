#include "app/browser/zv_cef_lib.h"

#include "core/text/program_paths.h"
#include "platform/win/event.h"
#include "platform/win/message_wait.h"
#include "platform/win/ui_thread.h"
#include "platform/win/wait.h"
#include "platform/win/window.h"

namespace {

constexpr const wchar_t* kLibraryPath = L"bin\\Lessoria\\ZvCefLib.dll";

using InitFunction = bool (*)();
using VoidFunction = void (*)();
using WindowFunction = int (*)(HWND);
using WindowCommandFunction = void (*)(HWND, int);
using WindowTextFunction = void (*)(HWND, const wchar_t*);
using IpcFunction = void (*)(HWND, const wchar_t*, const wchar_t*);
using WindowOnlyFunction = void (*)(HWND);
using ThumbnailFunction = void (*)(const wchar_t*, const wchar_t*);

}  // namespace

CZvCefLib* CZvCefLib::GetInstance() {
  static CZvCefLib* instance = new CZvCefLib();
  return instance;
}

CZvCefLib::CZvCefLib() : m_thumbnailDone(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

bool CZvCefLib::Load() {
  if (m_module == nullptr) {
    m_module = LoadLibraryEx(ProgramPath(kLibraryPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  return m_module != nullptr;
}

bool CZvCefLib::Init() {
  if (m_initialized) {
    return true;
  }
  if (!Load()) {
    return false;
  }
  auto init = Find<InitFunction>("ZvCefInit");
  m_initialized = init && init();
  return m_initialized;
}

void CZvCefLib::UnInit() {
  if (auto unInit = Find<VoidFunction>("ZvCefUnInit")) {
    unInit();
  }
}

int CZvCefLib::SizeChange(HWND window) {
  auto sizeChange = Find<WindowFunction>("ZvCefSizeChange");
  return sizeChange ? sizeChange(window) : 0;
}

void CZvCefLib::ShowWindow(HWND window, int command) {
  if (auto show = Find<WindowCommandFunction>("ZvCefShowWindow")) {
    show(window, command);
  }
}

void CZvCefLib::CallWindowText(const char* name, HWND window, const std::wstring& text) {
  if (auto function = Find<WindowTextFunction>(name)) {
    function(window, text.c_str());
  }
}

void CZvCefLib::ExecuteJS(HWND window, const std::wstring& script) { CallWindowText("ZvCefExecuteJS", window, script); }

void CZvCefLib::ExecuteJSLoaded(HWND window, const std::wstring& script) {
  CallWindowText("ZvCefExecuteJSLoaded", window, script);
}

void CZvCefLib::ShowByUrl(HWND window, const std::wstring& url) {
  m_pageWindows.insert(window);
  CallWindowText("ZvCefShowbyUrl", window, url);
}

bool CZvCefLib::HasShownPageIn(HWND window) const {
  return window != nullptr && m_pageWindows.count(window) != 0 && ::IsWindow(window);
}

bool CZvCefLib::ShowInSlot(HWND& slot, HWND window, const std::wstring& url, ESlotRule rule) {
  m_pageWindows.insert(window);
  if (window == slot) {
    auto change = Find<WindowTextFunction>("ZvCefChangeUrl");
    if (change) {
      change(window, url.c_str());
    }
    return rule == ESlotRule::FalseOnlyWhenChangeMissing && change != nullptr;
  }
  CallWindowText("ZvCefShowbyOsrUrl", window, url);
  slot = window;
  return true;
}

bool CZvCefLib::ShowByOsrUrl(HWND window, const std::wstring& url) {
  return ShowInSlot(m_slots[0], window, url, ESlotRule::ChangeGivesFalse);
}

bool CZvCefLib::ShowByOsrUrlInSlot2(HWND window, const std::wstring& url) {
  return ShowInSlot(m_slots[1], window, url, ESlotRule::FalseOnlyWhenChangeMissing);
}

bool CZvCefLib::ShowByOsrUrlInSlot3(HWND window, const std::wstring& url) {
  return ShowInSlot(m_slots[2], window, url, ESlotRule::ChangeGivesFalse);
}

void CZvCefLib::ShowOsrWindow(HWND window, const std::wstring& url) {
  m_pageWindows.insert(window);
  CallWindowText("ZvCefShowbyOsrUrl", window, url);
}

bool CZvCefLib::SlotHolds(int slot, HWND window) const {
  return slot >= 1 && slot <= 3 && window != nullptr && m_slots[slot - 1] == window;
}

void CZvCefLib::RecordInSlot(int slot, HWND window) {
  if (slot >= 1 && slot <= 3) m_slots[slot - 1] = window;
}

void CZvCefLib::ForgetSlot(int slot) { RecordInSlot(slot, nullptr); }

void CZvCefLib::CloseByWnd(HWND window) {
  if (auto close = Find<WindowOnlyFunction>("ZvCefCloseByWnd")) close(window);
  for (HWND& slot : m_slots) {
    if (slot == window) slot = nullptr;
  }
  m_pageWindows.erase(window);
}

void CZvCefLib::ExecuteJSCallBack(HWND window, const std::wstring& first, const std::wstring& second) {
  if (auto callBack = Find<IpcFunction>("ZvCefExecuteJSCallBack")) callBack(window, first.c_str(), second.c_str());
}

bool CZvCefLib::IpcInfo(HWND window, const std::wstring& method, const std::wstring& json) {
  if (auto ipc = Find<IpcFunction>("ZvCefIpcInfo")) {
    ipc(window, method.c_str(), json.c_str());
  }
  return false;
}

bool CZvCefLib::ThumbnailSave(const std::wstring& url, const std::wstring& imagePath) {
  if (m_module == nullptr) {
    return false;
  }
  if (auto save = Find<ThumbnailFunction>("ZvCefThumbnailSave")) {
    save(url.c_str(), imagePath.c_str());
  }
  bool reported = WaitForThumbnail();
  ResetEvent(m_thumbnailDone);
  return reported;
}

// The report is a message sent to the main window; a plain wait on the thread
// that must run it would always time out.
bool CZvCefLib::WaitForThumbnail() {
  DWORD result = orva::win::IsUiThread()
                     ? MsgWaitForMultipleObjects(1, &m_thumbnailDone, FALSE, kThumbnailWaitMs, QS_SENDMESSAGE)
                     : WaitForSingleObject(m_thumbnailDone, kThumbnailWaitMs);
  return result == WAIT_OBJECT_0;
}

void CZvCefLib::OnThumbnailSaved() { SetEvent(m_thumbnailDone); }
