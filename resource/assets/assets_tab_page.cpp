#include "resource/assets/assets_tab_page.h"

#include "app/controls/more_button_layouts.h"
#include "core/log/log.h"
#include "resource/assets/assets_layout.h"
#include "resource/assets/assets_tiles.h"

namespace {

constexpr int kTwoTabRoom = 168;

struct SLookImages {
  const wchar_t* normal;
  const wchar_t* hot;
  const wchar_t* selected;
};

SLookImages ImagesOf(ETabLook look) {
  switch (look) {
    case ETabLook::kLeft:
      return {L"RightBar\\Explorer\\tab_left_normal.png", L"RightBar\\Explorer\\tab_left_hot.png",
              L"RightBar\\Explorer\\tab_left_selected.png"};
    case ETabLook::kCenter:
      return {L"RightBar\\Explorer\\tab_center_normal.png", L"RightBar\\Explorer\\tab_center_hot.png",
              L"RightBar\\Explorer\\tab_center_selected.png"};
    case ETabLook::kRight:
      break;
  }
  return {L"RightBar\\Explorer\\tab_right_normal.png", L"RightBar\\Explorer\\tab_right_hot.png",
          L"RightBar\\Explorer\\tab_right_selected.png"};
}

}  // namespace

CAssetsTabPageUI::CAssetsTabPageUI(const wchar_t* strip, std::vector<SAssetsTab> tabs)
    : m_stripName(strip), m_tabs(std::move(tabs)) {
  for (const SAssetsTab& tab : m_tabs) m_tiles.push_back(tab.make());
}

void CAssetsTabPageUI::DoInit() {
  // The explorer attaches the page again when it moves it; it is built once.
  if (m_built) return;
  m_built = true;
  auto* strip = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(m_stripName));
  auto* content = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"content"));
  if (!strip || !content) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CAssetsTabPageUI: the skin lacks \"%ls\" or \"content\"",
             m_stripName);
    for (CAssetsItem* tile : m_tiles) delete tile;
    m_tiles.clear();
    return;
  }
  BuildStrip(*strip);
  BuildGrids(*content);
  OnPageInit();
}

void CAssetsTabPageUI::BuildStrip(DuiLib::CContainerUI& strip) {
  strip.Add(new DuiLib::CControlUI);
  for (size_t i = 0; i < m_tiles.size(); ++i) {
    CAssetsItem* tile = m_tiles[i];
    const SAssetsTab& tab = m_tabs[i];
    if (tab.size.cx > 0) tile->SetFixedWidth(tab.size.cx);
    tile->SetFixedHeight(tab.size.cy);
    const SLookImages images = ImagesOf(tab.look);
    tile->SetImages(images.normal, images.hot, images.selected);
    tile->SetClickHandler(DuiLib::MakeDelegate(this, &CAssetsTabPageUI::OnTabClick));
    strip.Add(tile);
  }
  strip.Add(new DuiLib::CControlUI);
}

void CAssetsTabPageUI::BuildGrids(DuiLib::CContainerUI& content) {
  for (size_t i = 0; i < m_tiles.size(); ++i) {
    CAssetsLayout* grid = CreateAssetsLayout(m_tabs[i].grid);
    m_tiles[i]->SetOwnerGrid(grid);
    content.Add(grid);
    grid->SetVisible(i == 0);
    m_grids.push_back(grid);
    auto* paged = dynamic_cast<CPagedAssetsItem*>(m_tiles[i]);
    if (m_tabs[i].morePages && paged && grid->content) {
      CPagedAssetsItem* tile = paged;
      grid->content->OnMoreClick.Clear();
      grid->content->OnMoreClick += DuiLib::CDelegate(tile, [tile](void*) {
        tile->RequestNextPage();
        return true;
      });
    }
  }
}

int CAssetsTabPageUI::IndexOf(const CAssetsItem* tile) const {
  for (size_t i = 0; i < m_tiles.size(); ++i) {
    if (m_tiles[i] == tile) return static_cast<int>(i);
  }
  return -1;
}

bool CAssetsTabPageUI::OnTabClick(void* param) {
  auto* tile = static_cast<CAssetsItem*>(param);
  const int index = IndexOf(tile);
  if (index < 0 || tile == m_current) return false;
  if (m_current) {
    m_current->SetSelected(false);
    m_grids[static_cast<size_t>(IndexOf(m_current))]->SetVisible(false);
  }
  m_grids[static_cast<size_t>(index)]->SetVisible(true);
  m_current = tile;
  return true;
}

void CAssetsTabPageUI::SelectFirstTab() {
  if (m_tiles.empty()) return;
  m_tiles[0]->SetSelected(true);
  m_current = m_tiles[0];
}

STabWidths TwoTabWidths(int firstTitle, int secondTitle) {
  const int room = kTwoTabRoom - firstTitle - secondTitle;
  const int share = room > 0 ? room / 2 : 0;
  return {firstTitle + share, secondTitle + share};
}

void CAssetsTabPageUI::ApplyTwoTabWidths() {
  if (m_tiles.size() != 2) return;
  const STabWidths widths = TwoTabWidths(m_tiles[0]->GetTitleWidth(), m_tiles[1]->GetTitleWidth());
  m_tiles[0]->SetFixedWidth(widths.first);
  m_tiles[1]->SetFixedWidth(widths.second);
}
