/*
 * Shared steps for building, searching and showing a preview's content. BuildPreviewContent and
 * FindPreviewControl log a failure and return null, which IsNamed, SetShown and SetEnabled accept,
 * so a missing control can be passed on unchecked. The parsed markup stays in the caller's
 * builder.
 */
#include "resource/preview/control/preview_content.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/toast.h"
#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window_placement.h"
#include "resource/preview/host/base_window_with_cef.h"

namespace {

constexpr DWORD kToastMs = 2000;

}  // namespace

DuiLib::CContainerUI* BuildPreviewContent(DuiLib::CDialogBuilder& builder, const wchar_t* skin,
                                          DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI& manager,
                                          const wchar_t* who) {
  // A loaded builder ignores skin and repeats its parsed markup, so each builder must serve one
  // skin only.
  DuiLib::CControlUI* built =
      builder.IsLoaded() ? builder.Create(callback, &manager) : builder.Create(skin, nullptr, callback, &manager);
  auto* content = dynamic_cast<DuiLib::CContainerUI*>(built);
  if (content == nullptr) {
    // Reached with null or with a root that is no container; delete copes with both.
    delete built;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: %s cannot be built", who, skin);
  }
  return content;
}

DuiLib::CControlUI* FindPreviewControl(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* content,
                                       const wchar_t* name, const wchar_t* who) {
  DuiLib::CControlUI* control = manager.FindSubControlByName(content, name);
  if (control == nullptr) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: no %s", who, name);
  return control;
}

void ShowPreviewWindow(CBaseWindowWithCef& window) {
  ::ShowWindow(window.GetHostWindow(), SW_HIDE);
  // The window is hidden by now and shown last, so the browser's going is not seen; a popup host
  // skips this step.
  if (!window.IsPopupHost()) window.HideBrowser();
  window.ShowAndFocus();
}

void ShowPreviewToast(int textId) { ShowToast(DuiLib::CLanguage::GetText(textId).GetData(), true, kToastMs); }

bool IsNamed(const DuiLib::CControlUI* control, const wchar_t* name) {
  return control != nullptr && control->GetName() == name;
}

void SetShown(DuiLib::CControlUI* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

void SetEnabled(DuiLib::CControlUI* control, bool enabled) {
  if (control != nullptr) control->SetEnabled(enabled);
}

DuiLib::CControlUI* CreatePreviewControl(const wchar_t* name) {
  const std::wstring_view wanted = L"gifanim";
  const std::wstring_view given = name;
  // Lengths are compared first because std::equal reads as many characters of wanted as given has.
  // Only given is lowered, so wanted must stay lower case: GIFANIM matches, gifanim2 fails with 8
  // against 7.
  const bool gif = given.size() == wanted.size() &&
                   std::equal(given.begin(), given.end(), wanted.begin(),
                              [](wchar_t a, wchar_t b) { return static_cast<wchar_t>(std::towlower(a)) == b; });
  return gif ? new CGifAnimUI : nullptr;
}
