// What every preview control does with its content and the window it shows
// in: build the content from its skin (again from the parsed markup after
// the first time), find the named controls, lay it into the super
// edit-state window and show that window over the frame without its
// browser, show or enable the controls, and the short messages. UI thread only.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/dui/dialog_builder.h"

namespace DuiLib {
class CContainerUI;
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib
class CBaseWindowWithCef;

// Null, logged under `who`, when the skin cannot be built into a container.
DuiLib::CContainerUI* BuildPreviewContent(DuiLib::CDialogBuilder& builder, const wchar_t* skin,
                                          DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI& manager,
                                          const wchar_t* who);
// The named control inside the content; a missing one is logged under `who`.
DuiLib::CControlUI* FindPreviewControl(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* content,
                                       const wchar_t* name, const wchar_t* who);
// Shows the window over the frame with its browser hidden.
void ShowPreviewWindow(CBaseWindowWithCef& window);
// The language text, for two seconds.
void ShowPreviewToast(int textId);
bool IsNamed(const DuiLib::CControlUI* control, const wchar_t* name);
// A control a skin lacks is null: it is left alone.
void SetShown(DuiLib::CControlUI* control, bool shown);
void SetEnabled(DuiLib::CControlUI* control, bool enabled);
// The one instance of Made, made by make the first time under a lock of its own.
template <typename Made>
Made* MadeOnceUnderLock(Made* (*make)()) {
  static std::mutex lock;
  static Made* instance = nullptr;
  std::lock_guard guard(lock);
  if (instance == nullptr) instance = make();
  return instance;
}
// The skins' own control: "GifAnim", named in any case; null for any other name.
DuiLib::CControlUI* CreatePreviewControl(const wchar_t* name);
