/*
 * Chooses the toast's target at the moment of showing, and resolves language ids to text first.
 */
#include "app/frame/routing/frame_toast.h"

#include "app/controls/toast.h"
#include "platform/dui/language.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

void ShowFrameToast(const std::wstring& text, DWORD durationMs) {
  // Read once, so the window tested is the window used.
  const HWND show = g_hSlideShowWnd.load();
  if (show != nullptr && ::IsWindow(show)) {
    ShowScreenToast(text.c_str(), false, durationMs, show);
    return;
  }
  ShowToast(text.c_str(), false, durationMs);
}

void ShowFrameToast(int languageId, DWORD durationMs) {
  ShowFrameToast(std::wstring(DuiLib::CLanguage::GetText(languageId).GetData()), durationMs);
}
