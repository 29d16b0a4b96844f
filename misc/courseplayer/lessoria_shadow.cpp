/*
 * Lays a disabled popup over the main window and hides it again. ShowLessoriaShadow creates it on
 * first use, fits it to the main window's current rectangle on every call, and raises the player
 * last so that it ends up above the shadow. InitWindow has to have found the layout before it is
 * sized.
 */
#include "misc/courseplayer/lessoria_shadow.h"

#include "account/login/skin_control.h"
#include "core/events/event_bus.h"
#include "core/helpers/process_singleton.h"
#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace {

// What of a maximised main window lies off its monitor, and the frame of a restored one.
constexpr RECT kMaximisedInset{8, 8, 6, 6};
constexpr RECT kRestoredInset{3, 0, 3, 3};

}  // namespace

CLessoriaShadow* CLessoriaShadow::GetInstance() { return ProcessSingleton<CLessoriaShadow>(); }

void CLessoriaShadow::InitWindow() {
  m_layout = &account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"ShadowLayout", L"Control");
}

void CLessoriaShadow::ShowLessoriaShadow(HWND player) {
  HWND main = CEventBus::GetInstance()->MainWindow();
  if (GetHWND() == nullptr) Create(main, L"LessoriaShadow", WS_POPUP, WS_EX_TOOLWINDOW);
  if (GetHWND() == nullptr) return;
  RECT area{};
  if (main != nullptr) GetWindowRect(main, &area);
  const RECT& inset = main != nullptr && IsZoomed(main) ? kMaximisedInset : kRestoredInset;
  // A maximised window spanning (-8, -8) to (1928, 1088) gives a shadow from (0, 0) to (1922,
  // 1082).
  area = {area.left + inset.left, area.top + inset.top, area.right - inset.right, area.bottom - inset.bottom};
  SetWindowPos(GetHWND(), nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  Sleep(1);
  // Shown without taking the focus, which stays where it was.
  ShowWindow(true, false);
  m_layout->SetFixedWidth(area.right - area.left);
  m_layout->SetFixedHeight(area.bottom - area.top);
  EnableWindow(GetHWND(), FALSE);
  if (player != nullptr) SetWindowPos(player, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CLessoriaShadow::HideLessoriaShadow() {
  if (GetHWND() == nullptr) return;
  ShowWindow(false, false);
  EnableWindow(GetHWND(), TRUE);
}
