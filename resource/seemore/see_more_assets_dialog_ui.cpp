#include "resource/seemore/see_more_assets_dialog_ui.h"

#include "app/controls/more_button_layouts.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/delegate.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/seemore/page_group.h"
#include "resource/seemore/see_more_requests.h"

namespace {

constexpr int kSectionFirstText = 128014;
constexpr int kFailedText = 128010;
constexpr int kTabWidth = 125;
// The tile puts its count under its title: the tab is as high as both.
constexpr int kTabHeight = 40;
constexpr int kTabGap = 3;
constexpr wchar_t kTabNormal[] = L"file='Preview\\classify_normal.png' corner='2,2,2,2'";
constexpr wchar_t kTabHot[] = L"file='Preview\\classify_hot.png' corner='2,2,2,2'";
constexpr wchar_t kTabPushed[] = L"file='Preview\\classify_pushed.png' corner='2,2,2,2'";
// The tabs from the left, and the order the tiles are asked in.
constexpr EAssetsMoreKind kTabOrder[] = {EAssetsMoreKind::kImage, EAssetsMoreKind::kVideo,
                                         EAssetsMoreKind::kAnimation, EAssetsMoreKind::kAudio};

}  // namespace

CSeeMoreAssetsDialogUI::CSeeMoreAssetsDialogUI() : CSeeMoreFrame(0) {
  m_tiles[Index(EAssetsMoreKind::kVideo)] = new CAssetsVideoItemMore;
  m_tiles[Index(EAssetsMoreKind::kImage)] = new CAssetsImageItemMore;
  m_tiles[Index(EAssetsMoreKind::kAnimation)] = new CAssetsFlashItemMore;
  m_tiles[Index(EAssetsMoreKind::kAudio)] = new CAssetsVolumeItemMore;
}

CSeeMoreAssetsDialogUI::~CSeeMoreAssetsDialogUI() {
  if (m_tilesAdopted) return;
  for (CAssetsItemMore* tile : m_tiles) delete tile;
}

void CSeeMoreAssetsDialogUI::InitKind() {
  DuiLib::CPaintManagerUI& manager = m_PaintManager;
  StyleCombos(true);
  // A level that cannot be loaded stops the combos' loading without a word.
  m_filters.Attach(manager, false);
  m_filters.FillFiltersFromSelection();
  m_itemMask = manager.FindControl(L"item_mask");
  auto* tabs = dynamic_cast<DuiLib::CContainerUI*>(manager.FindControl(L"assert_classify"));
  auto* grids = dynamic_cast<DuiLib::CContainerUI*>(manager.FindControl(L"lay_list"));
  bool first = true;
  m_tilesAdopted = true;
  for (EAssetsMoreKind kind : kTabOrder) {
    CAssetsItemMore* tile = Tile(kind);
    tile->SetFixedWidth(kTabWidth);
    tile->SetFixedHeight(kTabHeight);
    tile->SetImages(kTabNormal, kTabHot, kTabPushed);
    tile->SetBkImage(kTabNormal);
    if (!first) tile->SetPadding(RECT{kTabGap, 0, 0, 0});
    first = false;
    auto* grid = new CAssetsLayoutMore(kind);
    m_grids[Index(kind)] = grid;
    tile->SetOwnerGrid(grid);
    if (tabs != nullptr) {
      tabs->Add(tile);
    } else {
      delete tile;
      m_tiles[Index(kind)] = nullptr;
    }
    if (grids != nullptr) {
      grids->Add(grid);
      grid->SetVisible(kind == EAssetsMoreKind::kImage);
    } else {
      delete grid;
      m_grids[Index(kind)] = nullptr;
    }
  }
  for (CAssetsItemMore* tile : m_tiles) {
    if (tile == nullptr || tile->GetOwnerGrid() == nullptr) continue;
    tile->SetClickHandler(DuiLib::MakeDelegate(this, &CSeeMoreAssetsDialogUI::OnTabClick));
    tile->SetLoadedHandler(DuiLib::MakeDelegate(this, &CSeeMoreAssetsDialogUI::OnTileLoaded));
  }
  if (tabs == nullptr || grids == nullptr) return;
  m_selected = EAssetsMoreKind::kImage;
  Tile(m_selected)->SetSelected(true);
  OnLookOver();
}

void CSeeMoreAssetsDialogUI::NotifyKind(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().Str();
  if (msg.sType == L"click" && name == L"refresh") {
    WriteNoticeLine(msg);
    OnLookOver();
  } else if (msg.sType == L"return" && name == L"edit_search") {
    WriteNoticeLine(msg);
    OnSearch();
  }
}

void CSeeMoreAssetsDialogUI::OnLookOver() {
  m_snapshot = m_filters.Choice();
  m_keyword.clear();
  RequestAllKinds();
}

void CSeeMoreAssetsDialogUI::OnSearch() {
  m_keyword = SearchText();
  RequestAllKinds();
}

void CSeeMoreAssetsDialogUI::RequestAllKinds() {
  if (m_tiles[0] == nullptr || m_tiles[0]->GetOwnerGrid() == nullptr) return;
  if (m_snapshot.section.Empty() && m_filters.ChapterHasSections()) {
    // Nothing is asked, so no pass runs whose end would take the mask away.
    m_passRunning = false;
    ShowItemMask(false);
    return Toast(kSectionFirstText);
  }
  const std::wstring guid = m_snapshot.Guid();
  const int64_t school = SeeMoreSchoolId();
  for (EAssetsMoreKind kind : kTabOrder) {
    Tile(kind)->SetQueryUrl(AssetsMoreKind(kind).query(guid, m_keyword, 0, kAssetsMoreCountLimit, 0, school));
  }
  m_passRunning = true;
  ShowItemMask(true);
  for (EAssetsMoreKind kind : kTabOrder) Tile(kind)->Reload(true);
}

bool CSeeMoreAssetsDialogUI::OnTileLoaded(void*) {
  if (!m_passRunning) return true;
  for (CAssetsItemMore* tile : m_tiles) {
    if (tile->GetReplyBuffer() == nullptr && !tile->IsFailed()) return true;
  }
  m_passRunning = false;
  for (CAssetsItemMore* tile : m_tiles) {
    CByteStream* answer = tile->GetReplyBuffer();
    if (answer == nullptr) continue;
    answer->position = 0;
    m_totals[Index(tile->Kind().kind)] = answer->size >= 4 ? answer->ReadInt() : 0;
  }
  BuildPageBar();
  ShowItemMask(false);
  return true;
}

bool CSeeMoreAssetsDialogUI::OnTabClick(void* sender) {
  auto* tile = dynamic_cast<CAssetsItemMore*>(static_cast<CAssetsItem*>(sender));
  if (tile == nullptr || tile->Kind().kind == m_selected) return false;
  CAssetsItemMore* previous = Tile(m_selected);
  previous->SetSelected(false);
  Grid(m_selected)->SetVisible(false);
  m_selected = tile->Kind().kind;
  Grid(m_selected)->SetVisible(true);
  tile->Reload(true);
  BuildPageBar();
  return true;
}

void CSeeMoreAssetsDialogUI::BuildPageBar() {
  PageBar().Build(SeeMorePageCount(m_totals[Index(m_selected)]));
}

std::wstring CSeeMoreAssetsDialogUI::PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const {
  return AssetsMoreKind(m_selected).query(guid, keyword, (page - 1) * kAssetsMorePageSize, kAssetsMorePageSize, 0,
                                          SeeMoreSchoolId());
}

bool CSeeMoreAssetsDialogUI::DecodePage(const std::string& answer, CByteStream& list) const {
  return AssetsMoreKind(m_selected).decode(answer.data(), &list, static_cast<int>(answer.size()));
}

void CSeeMoreAssetsDialogUI::AddCards(CByteStream& list, int) {
  CAssetsLayoutMore* grid = Grid(m_selected);
  if (grid == nullptr) return;
  grid->Arrange(list, AssetsMoreKind(m_selected).cardKind);
}

int CSeeMoreAssetsDialogUI::PageFailedText() const { return kFailedText; }

void CSeeMoreAssetsDialogUI::OnPageStarted() {
  CAssetsLayoutMore* grid = Grid(m_selected);
  if (grid == nullptr) return;
  if (grid->content != nullptr) grid->content->RemoveAll();
  grid->ShowLoading();
}

void CSeeMoreAssetsDialogUI::OnPageEnded() {
  for (CAssetsLayoutMore* grid : m_grids) {
    if (grid != nullptr) grid->HideLoading();
  }
}

void CSeeMoreAssetsDialogUI::ShowItemMask(bool shown) {
  if (m_itemMask != nullptr) m_itemMask->SetVisible(shown);
}
