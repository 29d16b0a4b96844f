#include "resource/card/skin/card_mask.h"

#include <string_view>

#include "app/controls/gif_anim_ui.h"
#include "core/log/log.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr const wchar_t* kMaskSkin = L"RightBar\\Item\\ResourceMaskStyle.xml";

class CMaskControls : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override {
    return std::wstring_view(className) == L"GifAnim" ? new CGifAnimUI : nullptr;
  }
};

}  // namespace

void CCardMask::Build(DuiLib::CControlUI& card, DuiLib::CContainerUI* content) {
  static DuiLib::CDialogBuilder builder;
  static CMaskControls controls;
  DuiLib::CPaintManagerUI* manager = card.GetManager();
  if (content == nullptr || manager == nullptr) return;
  m_layer = builder.IsLoaded() ? builder.Create(&controls, manager)
                               : builder.Create(kMaskSkin, nullptr, &controls, manager);
  if (m_layer == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"card mask: skin %s cannot be read", kMaskSkin);
    return;
  }
  content->Add(m_layer);
  m_loading = dynamic_cast<CGifAnimUI*>(manager->FindSubControlByName(&card, L"loading"));
}

void CCardMask::Show() {
  if (m_layer != nullptr) m_layer->SetVisible(true);
  if (m_loading != nullptr) m_loading->PlayGif();
}

void CCardMask::Stop() {
  if (m_layer != nullptr) m_layer->SetVisible(false);
  if (m_loading != nullptr && m_loading->IsPlaying()) m_loading->StopGif();
}

bool CCardMask::IsShown() const { return m_layer != nullptr && m_layer->IsVisible(); }
