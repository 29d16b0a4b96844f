#include "account/options/clear_mask.h"

#include <string_view>

#include "account/login/skin_control.h"
#include "app/controls/gif_anim_ui.h"

DuiLib::CControlUI* CClearMask::CreateControl(const wchar_t* tag) {
  return std::wstring_view(tag) == L"GifAnim" ? new CGifAnimUI : nullptr;
}

void CClearMask::InitWindow() {
  m_loading = &account_login::RequireControl<CGifAnimUI>(m_PaintManager, nullptr, L"gifLoading", L"GifAnim");
  m_loading->PlayGif();
}

void CClearMask::StopAnimation() {
  if (m_loading) m_loading->StopGif();
}
