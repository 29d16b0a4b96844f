// A preview's strip of thumbnail cards: one cell per card of the panel,
// holding a thumbnail card that fetches its picture the first time the cell is
// painted, with the number over it. The cell's handler is the panel card's own
// (the 3D preview) or one made for the cell (the course previews' page
// thumbnails, under keys of each strip's own, since handlers are shared by
// key and each strip must hear only its own cells' clicks).
//
// A cell's click reaches onClick with the page index. Rebuilding lets go of
// the cells' handlers, which end once no card holds them. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "resource/preview/control/preview_strip.h"

class IItemHandler;
class CStyleItemUI;

class CThumbnailStrip : public CPreviewStrip {
 public:
  // The handler a cell shows for a panel card's handler; null leaves the card out.
  using CellHandler = std::function<IItemHandler*(IItemHandler& cardHandler)>;

  // numbered: each cell shows its page number over the thumbnail.
  CThumbnailStrip(int groupSize, const wchar_t* optionGroup, SCells cells, CellHandler cellHandler,
                  std::function<void(int)> onClick, bool numbered = true);
  // A page's small picture, by a handler of its own whose key ends in keySuffix.
  static CellHandler PageThumbnails(std::wstring keySuffix);
  // The panel card's handler itself.
  static CellHandler SharedHandler();
  ~CThumbnailStrip() override;

  // The courseware's page cards, in order, that the next Build shows.
  void SetPages(const std::vector<CStyleItemUI*>& pages) { m_pages = pages; }
  // Forgets the cells before their content goes.
  void Detach();
  // The thumbnail card of page index, or null.
  CStyleItemUI* CardOfPage(int index) const;

 protected:
  DuiLib::CControlUI* MakeCell(int index) override;
  void MarkSelected(int index) override;
  void BeforeRebuild() override;
  void AfterBuild() override;

 private:
  bool OnThumbnailClick(IItemHandler* handler);

  const CellHandler m_cellHandler;
  const bool m_numbered;
  std::function<void(int)> m_onClick;
  std::vector<CStyleItemUI*> m_pages;
  std::vector<CStyleItemUI*> m_cells;
};
