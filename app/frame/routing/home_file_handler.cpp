#include "app/frame/routing/home_file_handler.h"

#include <filesystem>
#include <system_error>

#include "app/controls/message_box.h"
#include "app/frame/routing/presentation_control.h"
#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/registry.h"
#include "platform/win/shell_execute.h"

namespace {

constexpr DWORD kHandlerPathBytes = 520;
constexpr UINT kFirstButton = 50;
constexpr int kAskType = 4;
constexpr int kCloseCancels = 2;
const SSettingKey kDesignEditorPage{L"Option", L"DesignEditorPage", L""};

std::wstring RegisteredHandler() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, L"homefile", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  wchar_t value[kHandlerPathBytes / sizeof(wchar_t) + 1] = {};
  DWORD size = kHandlerPathBytes;
  DWORD type = 0;
  const LONG read = RegQueryValueEx(key, L"URL Protocol", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return {};
  return std::wstring(value, size / sizeof(wchar_t)).c_str();
}

}  // namespace

bool StartHomeFileHandler(const std::wstring& homePath) {
  const std::wstring handler = RegisteredHandler();
  std::error_code error;
  if (handler.empty() || !std::filesystem::is_regular_file(ToFsPath(handler), error)) return false;
  const std::wstring link = L"HOMEFILE://" + homePath;
  ShellExecuteW(nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  PresentationControlSlot::Get().StopPlay();
  return true;
}

void OfferDesignEditor(HWND owner) {
  const UINT answer = ShowMessageBox(owner, L"查看和编辑设计案例需要先安装设计编辑器。", L"提示", L"了解详情,取消", kAskType,
                                     kCloseCancels, false);
  const std::wstring page = GetAppSettings()->ReadString(kDesignEditorPage);
  if (answer == kFirstButton && !page.empty()) {
    ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
}
