/*
 * Sends a path to the main window as WM_COPYDATA and waits until the window has handled it.
 */
#include "resource/card/skin/open_file_copy_data.h"

#include "app/controls/main_window.h"
#include "core/text/string_convert.h"
#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "platform/win/message_queue.h"

bool SendOpenFileToMainWindow(const std::wstring& path) {
  HWND main = ApplicationMainWindow();
  if (main == nullptr) return false;
  std::u16string text = WideToUtf16(path);
  COPYDATASTRUCT record;
  record.dwData = kOpenFileCopyData;
  // Counts bytes with the terminating NUL: a path of 5 units gives (5 + 1) * 2 = 12.
  record.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
  record.lpData = text.data();
  // SendMessage returns only after the message is handled, so the local text and record outlive
  // their use. The result true means sent; the window's answer is not looked at.
  SendMessage(main, WM_COPYDATA, kOpenFileCopyData, reinterpret_cast<LPARAM>(&record));
  return true;
}
