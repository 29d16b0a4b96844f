#include "app/shell/instance_forwarding.h"

#include <cwchar>
#include <filesystem>

#include "app/settings/app_settings.h"
#include "app/shell/command_line_log.h"
#include "app/shell/debug_print.h"
#include "app/shell/explorer_upload_list.h"
#include "core/log/log.h"
#include "core/system/registry_text.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/mutex.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kHandleTextBytes = 64;

// Our handles carry the owning process in their upper half, so the decimal
// text is longer than a system's 32-bit handle and is read whole.
HWND HandleFromText(const std::wstring& text) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(text.c_str(), nullptr, 10)));
}

std::wstring RegisteredMainWindowText() {
  return ReadRegistryText(HKEY_CLASSES_ROOT, L"Pavlet", L"mainHwnd", kHandleTextBytes).value_or(L"");
}

bool Contains(const std::wstring& text, const wchar_t* pattern) { return FindNoCase(text.c_str(), pattern) != nullptr; }

bool NamesExistingPath(const std::wstring& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::exists(ToFsPath(path), ignored);
}

void ForwardUploadList(const std::wstring& commandLine) {
  DebugPrint(L"%s", L"多开开始右键上传");
  g_bExplorerUploadList = 1;
  g_strExplorerUploadList = ParseRHUploadSelectedFiles(commandLine);
  DebugPrint(L"%s", g_strExplorerUploadList.c_str());
  CTextCopyData data(kCopyDataUploadList, g_strExplorerUploadList, false);
  SendCopyDataToMainWindow(data.Record());
}

}  // namespace

HWND FindMainWindowOfRunningInstance() {
  HWND window = HandleFromText(GetAppSettings()->ReadString(setting::kMainHwnd));
  if (window != nullptr && ::IsWindow(window)) return window;
  const std::wstring registered = RegisteredMainWindowText();
  return registered.empty() ? window : HandleFromText(registered);
}

CTextCopyData::CTextCopyData(ULONG_PTR code, const std::wstring& text, bool withTerminator)
    : m_text(WideToUtf16(text)) {
  m_record.dwData = code;
  m_record.cbData = static_cast<DWORD>((m_text.size() + (withTerminator ? 1 : 0)) * sizeof(char16_t));
  m_record.lpData = m_text.data();
}

void SendCopyDataToMainWindow(COPYDATASTRUCT* data) {
  HWND window = FindMainWindowOfRunningInstance();
  if (window == nullptr || !::IsWindow(window)) return;
  ::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(data));
}

void SendOpenFileToMainWindow(std::wstring path) {
  HWND window = FindMainWindowOfRunningInstance();
  if (window == nullptr || !::IsWindow(window) || !NamesExistingPath(path)) return;
  CTextCopyData data(kCopyDataOpenFile, path, true);
  ::SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(data.Record()));
}

void ActivateRunningInstance() {
  if (::FindWindow(L"CDesktopInstrumentUI", nullptr) != nullptr) return;
  HWND window = FindMainWindowOfRunningInstance();
  if (window == nullptr || !::IsWindow(window)) return;
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
}

void ForwardToRunningInstance(std::wstring& openFilePath, HANDLE mutex, const std::wstring& commandLine) {
  CloseHandle(mutex);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CreateMutex -- ERROR_ALREADY_EXISTS ");
  LogCommandLine(L"GetCommandLine: %s", commandLine);
  if (Contains(commandLine, L"zezudovudiza://")) {
    LogCommandLine(L"MSG_OUT_LOOK_FEEDS : %s", commandLine);
    CTextCopyData data(kCopyDataFeedLink, commandLine, true);
    SendCopyDataToMainWindow(data.Record());
    return;
  }
  if (Contains(commandLine, L"pavlet:")) {
    LogCommandLine(L"MSG_OPEN_FILE_WEBSITE : %s", commandLine);
    CTextCopyData data(kCopyDataOpenLink, commandLine, true);
    SendCopyDataToMainWindow(data.Record());
  } else if (Contains(commandLine, L" success")) {
    // The start-up waited for the copy it replaces; one that still runs is left as it is.
    return;
  } else if (Contains(commandLine, kUploadListKey)) {
    ForwardUploadList(commandLine);
  } else if (!openFilePath.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendMsgToMainProcess : %s", openFilePath.c_str());
    SendOpenFileToMainWindow(openFilePath);
    openFilePath.clear();
  }
  ActivateRunningInstance();
}
