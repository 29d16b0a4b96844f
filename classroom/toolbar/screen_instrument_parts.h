// What the files of the screen tool bar share: the column sizes and a few
// lookups of its controls and of the slide show window. UI thread only.
#pragma once

#include "classroom/toolbar/instrument_kinds.h"
#include "platform/dui/container_ui.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

namespace screen_instrument {

// A column's height beside its rows: its insets and the slide-action buttons (Instrument.xml).
inline constexpr int kColumnChrome = 16 + 96;
inline constexpr int kShownItems = kInstrumentKinds - 1;

inline HWND SlideShowWindow() {
  HWND show = g_hSlideShowWnd.load();
  return show && IsWindow(show) ? show : nullptr;
}

inline DuiLib::CControlUI* SubControl(DuiLib::CControlUI* item, const wchar_t* name) {
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(item);
  return container ? container->FindSubControl(name) : nullptr;
}

inline void SetVisible(DuiLib::CControlUI* control, bool visible) {
  if (control) control->SetVisible(visible);
}

inline bool IsShown(const DuiLib::CControlUI* control) { return control && control->IsVisible(); }

}  // namespace screen_instrument
