#include "resource/card/thumbnail_item_ui.h"

#include <filesystem>

#include "app/controls/gif_anim_ui.h"
#include "platform/dui/rect_math.h"

void CThumbnailItemUI::DoInit() {
  CStyleItemUI::DoInit();
  m_image = FindCardControl(this, L"image");
  m_content = FindCardControl<DuiLib::CContainerUI>(this, L"content");
  m_mask = FindCardControl(this, L"mask");
  m_item = FindCardControl<CItemOptionUI>(this, L"item");
  if (m_item != nullptr && Chain() != nullptr) m_item->SetGroup(Chain()->GetName().c_str());
}

void CThumbnailItemUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CStyleItemUI::DoPaint(hDC, rcPaint);
  RECT overlap;
  if (!m_thumbnailRequested && DuiLib::IntersectRect(&overlap, &rcPaint, &GetPos())) {
    m_thumbnailRequested = true;
    LoadThumbnail();
  }
}

void CThumbnailItemUI::LoadThumbnail() {
  if (GetHandler() != nullptr) GetHandler()->LoadThumbnail(std::wstring());
}

void CThumbnailItemUI::OnThumbnailLoading() {
  if (m_mask != nullptr) m_mask->SetVisible(true);
  if (auto* loading = FindCardControl<CGifAnimUI>(this, L"loading")) loading->PlayGif();
}

void CThumbnailItemUI::OnThumbnailReady(const std::wstring& path) {
  if (m_mask != nullptr) m_mask->SetVisible(false);
  if (auto* loading = FindCardControl<CGifAnimUI>(this, L"loading"); loading != nullptr && loading->IsPlaying()) {
    loading->StopGif();
  }
  std::error_code ignored;
  if (m_image != nullptr && !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ignored)) {
    m_image->SetBkImage(path.c_str());
  }
}

void CThumbnailItemUI::UnselectPreviousTrigger() {
  IItemHandler* handler = GetHandler();
  CStyleItemUI* previous = handler != nullptr ? handler->GetTrigger() : nullptr;
  if (previous == nullptr || previous == this || handler->IndexOf(previous) < 0) return;
  if (auto* item = FindCardControl<CItemOptionUI>(previous, L"item")) item->Selected(false, false);
}

void CThumbnailItemUI::BecomeTrigger() {
  UnselectPreviousTrigger();
  GetHandler()->SetTrigger(this);
}

bool CThumbnailItemUI::HandleNotify(DuiLib::TNotifyUI& notify) {
  if (notify.sType == L"click" && notify.pSender == m_item && GetHandler() != nullptr) {
    BecomeTrigger();
    GetHandler()->OnClick(std::wstring());
  }
  return true;
}
