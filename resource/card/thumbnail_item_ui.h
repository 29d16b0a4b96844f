// A card with a thumbnail: it asks its handler for the thumbnail the first
// time it is painted (so only cards that were on screen fetch one), shows the
// loading layer meanwhile, and keeps its selection option in the option group
// of its chain, so that one card of a chain and kind shows as selected.
#pragma once

#include "resource/card/components.h"
#include "resource/card/style_item_ui.h"

class CThumbnailItemUI : public CStyleItemUI, public IThumbnailListener {
 public:
  explicit CThumbnailItemUI(ComponentPtr chain) : CStyleItemUI(std::move(chain)) {}

  void DoInit() override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  bool HandleNotify(DuiLib::TNotifyUI& notify) override;

  void OnThumbnailLoading() override;
  void OnThumbnailReady(const std::wstring& path) override;

 protected:
  virtual void LoadThumbnail();
  // The handler's previous trigger, when it is another card it still holds, loses its selection.
  void UnselectPreviousTrigger();
  // Unselects the previous trigger and makes this card the trigger.
  void BecomeTrigger();

  DuiLib::CControlUI* m_image = nullptr;
  DuiLib::CContainerUI* m_content = nullptr;
  DuiLib::CControlUI* m_mask = nullptr;
  CItemOptionUI* m_item = nullptr;

 private:
  bool m_thumbnailRequested = false;
};

// A sub-control of the card by name, or null.
template <typename Control = DuiLib::CControlUI>
Control* FindCardControl(DuiLib::CControlUI* card, const wchar_t* name) {
  DuiLib::CPaintManagerUI* manager = card->GetManager();
  return manager != nullptr ? dynamic_cast<Control*>(manager->FindSubControlByName(card, name)) : nullptr;
}
