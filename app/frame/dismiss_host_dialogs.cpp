/*
 * Polls for a start-up dialog for about six seconds: each look walks the top-level windows, and
 * the first match gets the clicks and ends the search.
 */
#include "app/frame/dismiss_host_dialogs.h"

#include <string>

#include "app/frame/own_host_process.h"
#include "app/frame/stoppable_sleep.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

constexpr int kLooks = 60;
constexpr std::chrono::milliseconds kLookPause{100};
constexpr wchar_t kDialogTitle[] = L"Microsoft PowerPoint";
constexpr int kButtonTexts[] = {136002, 136003};

BOOL TakeOwnHostDialog(HWND window, LPARAM found) {
  wchar_t title[64] = {};
  GetWindowText(window, title, 64);
  // The whole title must match; the process check below then passes over a dialog of the same
  // title that another host shows.
  if (std::wstring(title) != kDialogTitle) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (!IsOwnHostProcess(static_cast<int>(process))) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  // FALSE ends the enumeration, so the first match is the one kept.
  return FALSE;
}

HWND FindOwnHostDialog() {
  HWND found = nullptr;
  EnumWindows(&TakeOwnHostDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

void ClickButton(HWND dialog, int textId) {
  const std::wstring caption = DuiLib::CLanguage::GetText(textId).GetData();
  // A text the language lacks must not turn into a search for a button without a caption.
  if (caption.empty()) return;
  if (HWND button = FindWindowEx(dialog, nullptr, L"Button", caption.c_str())) PostMessage(button, BM_CLICK, 0, 0);
}

}  // namespace

int DismissPowerPointDialogs(const std::stop_token& stop) {
  for (int look = 0; look < kLooks; ++look) {
    if (!SleepUnlessStopped(stop, kLookPause)) return 0;
    const HWND dialog = FindOwnHostDialog();
    if (dialog == nullptr) continue;
    // Both captions are tried on the same dialog; one it does not have is passed over.
    for (int text : kButtonTexts) ClickButton(dialog, text);
    return 1;
  }
  return 0;
}
