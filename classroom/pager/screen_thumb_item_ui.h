// One slide of the pager's thumbnail strip: a card that exports its slide's
// picture the first time it is painted in view (so a long show never exports
// every slide at once), and goes to its slide when clicked. The export is
// cancelled when the card goes before it is done. UI thread only.
//
// It is a resource card (resource/card) on purpose: the classroom subsystem
// stands above the resource one and reuses its cards, their painting and
// their lifetime, as the side panel's cards have them.
#pragma once

#include <cstdint>

#include "resource/card/thumbnail_item_ui.h"

namespace DuiLib {
class COptionUI;
}

struct CSlideImageResult;

class CScreenThumbItemUI : public CThumbnailItemUI {
 public:
  // The card's component chain: its skin around the item's picture and option around the loading mask.
  static ComponentPtr MakeChain();

  explicit CScreenThumbItemUI(int index);
  ~CScreenThumbItemUI() override;

  const wchar_t* GetClass() const override { return L"ScreenThumbItemUI"; }
  void DoInit() override;
  bool HandleNotify(DuiLib::TNotifyUI& notify) override;

  int Index() const { return m_index; }
  uint32_t ExportJob() const { return m_exportJob; }
  // Selects the card's option in the pager's group, unselecting the others.
  void Select();
  bool IsSelected() const;

 protected:
  void LoadThumbnail() override;

 private:
  class CExportDelegate;
  void OnSlideExported(const CSlideImageResult& result);
  bool OnOptionSelected(void*);
  void StopLoading();

  int m_index;
  uint32_t m_exportJob = 0;
  DuiLib::COptionUI* m_numberLabel = nullptr;
};
