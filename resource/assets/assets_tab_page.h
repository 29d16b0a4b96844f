// The frame of a tabbed asset page of the side panel: a strip of tiles as
// tabs above one grid per tile, of which the current tab's grid shows.
//
// A page is built by the explorer from its skin, which holds the strip's
// horizontal layout and the container "content"; when the page joins the
// explorer's window it fills the strip with spacers and tiles, gives each
// tile its grid, keeps exactly one tab current, and then starts its first
// load. What a page adds (when it reloads, what its tabs do besides) stands
// in its own class. UI thread only.
#pragma once

#include <vector>

#include "platform/dui/vertical_layout_ui.h"
#include "resource/assets/assets_grids.h"
#include "resource/assets/assets_item.h"

// The image set a tile of the strip draws: the strip's left end, a middle tab or its right end.
enum class ETabLook { kLeft, kCenter, kRight };

struct SAssetsTab {
  CAssetsItem* (*make)();
  SIZE size;  // {0, 30}: the two-tab width rule gives the width
  ETabLook look;
  EAssetsGrid grid;
  bool morePages;  // the grid's more box asks the tile for its next page
};

// Two tabs share 168 pixels beyond their titles, each by half; titles wider
// together than that give each tab just its title's width.
struct STabWidths {
  int first;
  int second;
};
STabWidths TwoTabWidths(int firstTitle, int secondTitle);

class CAssetsTabPageUI : public DuiLib::CVerticalLayoutUI {
 public:
  // The page makes its tiles now, so that they hear the chapter event before the page.
  CAssetsTabPageUI(const wchar_t* strip, std::vector<SAssetsTab> tabs);
  void DoInit() override;

  CAssetsItem* CurrentTile() const { return m_current; }
  int TabCount() const { return static_cast<int>(m_tiles.size()); }
  CAssetsItem* Tile(int index) const { return m_tiles[static_cast<size_t>(index)]; }
  CAssetsLayout* Grid(int index) const { return m_grids[static_cast<size_t>(index)]; }

 protected:
  // What the page does once its strip and grids are built (the first load, its subscriptions).
  virtual void OnPageInit() {}
  // A click on a tile that was not selected; false when it was current already.
  virtual bool OnTabClick(void* tile);
  // The first tab becomes current without a click.
  void SelectFirstTab();
  // The two tiles' widths by their titles (TwoTabWidths).
  void ApplyTwoTabWidths();
  int IndexOf(const CAssetsItem* tile) const;

 private:
  void BuildStrip(DuiLib::CContainerUI& strip);
  void BuildGrids(DuiLib::CContainerUI& content);

  const wchar_t* m_stripName;
  std::vector<SAssetsTab> m_tabs;
  std::vector<CAssetsItem*> m_tiles;
  std::vector<CAssetsLayout*> m_grids;
  CAssetsItem* m_current = nullptr;
  bool m_built = false;
};
