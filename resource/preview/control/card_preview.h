// What the previews of a side-panel list's cards over the main frame share
// (the super edit-state window: course pages, cloud pictures, 3D resources):
// the cards in panel order and the one on show, the picture box with the
// card's name over it and the insert button under it, the holder through
// which the card's handler reports to the preview while it hears them, and
// the first selection, which waits for the box's first layout because a
// picture fitted into no size is lost. Each preview selects, shows and
// inserts its own kind of card. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resource/card/item_handler.h"
#include "resource/preview/control/preview_card_list.h"
#include "resource/preview/control/preview_pane.h"
#include "resource/preview/control/preview_picture_box.h"

namespace DuiLib {
class CLabelUI;
}  // namespace DuiLib
class CPreviewHolder;
class CSuperEditStateWindow;

class CCardPreview : public CPreviewPane, public IDownloadListener {
 public:
  int CurrentIndex() const { return m_current; }
  const std::wstring& PicturePath() const { return m_picturePath; }
  // The shown picture control's rectangle in the window.
  RECT PictureRect() const { return m_pictureBox.PictureRect(); }

  void OnStart() override {}

 protected:
  CCardPreview(const wchar_t* skin, int contentTag, const wchar_t* who);
  ~CCardPreview() override;

  // The style cards among cards, with current kept inside them.
  void SetCards(const std::vector<DuiLib::CControlUI*>& cards, int current);
  // The picture box, the name and the insert button of a new content.
  void FindCardControls();
  void ForgetCardControls();
  // Over the picture, and whole in its tooltip.
  void ShowCardName(const std::wstring& name);
  // At once when the box has its size, else at its first layout.
  void SelectCurrentWhenSized();
  // The current card's selection, posted to the window.
  virtual void SelectCurrent() = 0;
  // Whether the reports of the card's handler still reach the preview.
  virtual bool HearsReports() const { return HasContent(); }
  // The window's keys, wheel and mouse are nobody's; a preview that takes
  // some binds them after this.
  void BindHostSources() override;

  CSuperEditStateWindow& m_host;
  std::unique_ptr<CPreviewHolder> m_holder;
  CPreviewCardList m_cards;
  int m_current = 0;
  std::wstring m_picturePath;
  CPreviewPictureBox m_pictureBox;
  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;

 private:
  bool m_pendingSelection = false;
};
