#include "platform/win/layered_window.h"

#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/window_access.h"

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

BOOL SetLayeredWindowAttributes(HWND window, DWORD, BYTE alpha, DWORD flags) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) return FALSE;
  if (!(record->exStyle & WS_EX_LAYERED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (flags & LWA_ALPHA) {
    orva::win::SetWindowOpacity(window, alpha);
  }
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND window, DWORD* colorKey, BYTE* alpha, DWORD* flags) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record || !(record->exStyle & WS_EX_LAYERED)) return FALSE;
  if (colorKey) *colorKey = 0;
  if (alpha) *alpha = record->opacity;
  if (flags) *flags = LWA_ALPHA;
  return TRUE;
}

namespace orva::win {

void SetPerPixelAlpha(HWND window, bool perPixel) {
  CWindowTable::Instance().Update(window, [&](SWindowRecord& r) { r.perPixelAlpha = perPixel; });
}

void SetSeeThroughWhereBlended(HWND window) {
  if (CurrentDisplay().BlendsWindows()) SetPerPixelAlpha(window, true);
}

void SetWindowOpacity(HWND window, BYTE alpha) {
  if (CWindowTable::Instance().Update(window, [&](SWindowRecord& r) { r.opacity = alpha; })) {
    CurrentDisplay().SetOpacity(window, alpha);
  }
}

void SetWindowShape(HWND window, const std::vector<RECT>* rectangles) {
  CWindowTable::Instance().Update(window, [&](SWindowRecord& r) {
    r.hasRegion = rectangles != nullptr;
    r.region = rectangles ? *rectangles : std::vector<RECT>{};
  });
}

}  // namespace orva::win
