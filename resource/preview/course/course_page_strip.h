// The strips of the course previews: one cell per page card of the
// courseware, each holding a thumbnail card of its own whose handler fetches
// the page's small picture the first time the cell is painted, with the page
// number over it. The small preview shows five cells a group, the
// full-screen one seven; their handlers carry keys of their own
// (keySuffix), since handlers are shared by key and each strip must hear
// only its own cells' clicks.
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

class CCoursePageStrip : public CPreviewStrip {
 public:
  CCoursePageStrip(int groupSize, const wchar_t* optionGroup, int cellTop, std::wstring keySuffix,
                   std::function<void(int)> onClick);
  ~CCoursePageStrip() override;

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

  const std::wstring m_keySuffix;
  std::function<void(int)> m_onClick;
  std::vector<CStyleItemUI*> m_pages;
  std::vector<CStyleItemUI*> m_cells;
};
