#include "resource/assets/media_pages.h"

#include <algorithm>

#include "app/controls/more_button_layouts.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "resource/assets/assets_layout.h"
#include "resource/assets/assets_tiles.h"

namespace {

constexpr int kTabHeight = 46;
// The four kinds in the order of their tabs behind the all tab, and the order the page reloads them in.
constexpr int kKindTabs = 4;
constexpr int kReloadOrder[kKindTabs] = {1, 0, 2, 3};  // video, image, Flash, audio

template <EAssetsTile Tile>
CAssetsItem* Make() {
  return CreateAssetsTile(Tile);
}
CAssetsItem* MakeSchoolAll() { return new CAssetsSchoolAllItem; }

using G = EAssetsGrid;
using L = ETabLook;
using T = EAssetsTile;

std::vector<SAssetsTab> CloudTabs() {
  return {{&Make<T::kImage>, {101, kTabHeight}, L::kLeft, G::kImage, true},
          {&Make<T::kVideo>, {100, kTabHeight}, L::kCenter, G::kVideo, true},
          {&Make<T::kFlash>, {100, kTabHeight}, L::kCenter, G::kFlash, true},
          {&Make<T::kVolume>, {100, kTabHeight}, L::kRight, G::kVolume, true}};
}

std::vector<SAssetsTab> DriveTabs() {
  return {{&Make<T::kKobbinImage>, {80, kTabHeight}, L::kCenter, G::kImage, false},
          {&Make<T::kKobbinVideo>, {80, kTabHeight}, L::kCenter, G::kVideo, false},
          {&Make<T::kKobbinFlash>, {80, kTabHeight}, L::kCenter, G::kFlash, false},
          {&Make<T::kKobbinVolume>, {80, kTabHeight}, L::kRight, G::kVolume, false}};
}

std::vector<SAssetsTab> SchoolTabs() {
  return {{&MakeSchoolAll, {81, kTabHeight}, L::kLeft, G::kAll, false},
          {&Make<T::kSchoolImage>, {80, kTabHeight}, L::kCenter, G::kImage, false},
          {&Make<T::kSchoolVideo>, {80, kTabHeight}, L::kCenter, G::kVideo, false},
          {&Make<T::kSchoolFlash>, {80, kTabHeight}, L::kCenter, G::kFlash, false},
          {&Make<T::kSchoolVolume>, {80, kTabHeight}, L::kRight, G::kVolume, false}};
}

// Forced reloads of the four kind tabs that start at `first`, in the page's reload order.
void ReloadKinds(const CAssetsTabPageUI& page, int first) {
  for (int kind : kReloadOrder) page.Tile(first + kind)->Reload(true);
}

}  // namespace

CAssetsWindowUI::CAssetsWindowUI() : CAssetsTabPageUI(L"guide", CloudTabs()) {}

CAssetsWindowUI::~CAssetsWindowUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CAssetsWindowUI::Refresh));
}

void CAssetsWindowUI::OnPageInit() {
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CAssetsWindowUI::Refresh));
  ReloadTiles();
  SelectFirstTab();
}

bool CAssetsWindowUI::Refresh(SEventRecord*) {
  ReloadTiles();
  return true;
}

void CAssetsWindowUI::ReloadTiles() {
  if (TabCount() == kKindTabs) ReloadKinds(*this, 0);
}

CKobbinAssetsWindowUI::CKobbinAssetsWindowUI() : CAssetsTabPageUI(L"guide", DriveTabs()) {}

void CKobbinAssetsWindowUI::OnPageInit() {
  RefreshTiles();
  SelectFirstTab();
}

void CKobbinAssetsWindowUI::RefreshTiles() {
  if (TabCount() == kKindTabs) ReloadKinds(*this, 0);
}

CSchoolAssetsWindowUI::CSchoolAssetsWindowUI() : CAssetsTabPageUI(L"guide", SchoolTabs()) {}

CSchoolAssetsWindowUI::~CSchoolAssetsWindowUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CSchoolAssetsWindowUI::Refresh));
}

void CSchoolAssetsWindowUI::OnPageInit() {
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CSchoolAssetsWindowUI::Refresh));
  m_loaded = 0;
  for (int kind = 1; kind <= kKindTabs; ++kind) {
    Tile(kind)->SetLoadedHandler(DuiLib::MakeDelegate(this, &CSchoolAssetsWindowUI::OnTileLoaded));
  }
  RefreshTiles();
  SelectFirstTab();
}

CAssetsSchoolAllItem* CSchoolAssetsWindowUI::AllTile() const {
  return TabCount() == kKindTabs + 1 ? dynamic_cast<CAssetsSchoolAllItem*>(Tile(0)) : nullptr;
}

bool CSchoolAssetsWindowUI::Refresh(SEventRecord*) {
  m_loaded = 0;
  if (IsVisible()) RefreshTiles();
  return true;
}

void CSchoolAssetsWindowUI::OnShownAgain() {
  if (IsVisible()) RefreshTiles();
}

void CSchoolAssetsWindowUI::RefreshTiles() {
  CAssetsSchoolAllItem* all = AllTile();
  if (!all) return;
  // The forced reloads drop any answer of the pass they replace, so the count starts again with them.
  m_loaded = 0;
  all->ShowLoading();
  ReloadKinds(*this, 1);
}

bool CSchoolAssetsWindowUI::OnTileLoaded(void*) {
  if (++m_loaded < kKindTabs) return true;
  m_loaded = 0;
  MergeKinds();
  return true;
}

void CSchoolAssetsWindowUI::MergeKinds() {
  CAssetsSchoolAllItem* all = AllTile();
  CAssetsLayout* grid = Grid(0);
  if (!all || !grid) return;
  if (grid->content) grid->content->RemoveAll();
  all->StopLoading();
  grid->HideLoading();
  for (int kind = 1; kind <= kKindTabs; ++kind) {
    if (!Tile(kind)->IsFailed()) continue;
    all->SetCount(0);
    grid->ShowNetless();
    return;
  }
  const EAssetsTile kinds[kKindTabs] = {EAssetsTile::kSchoolImage, EAssetsTile::kSchoolVideo,
                                        EAssetsTile::kSchoolFlash, EAssetsTile::kSchoolVolume};
  int sum = 0;
  for (int kind = 1; kind <= kKindTabs; ++kind) {
    CByteStream* list = Tile(kind)->GetReplyBuffer();
    if (!list) continue;
    list->position = 0;
    sum += std::max(0, list->ReadInt());
    grid->Arrange(*list, AssetsTileRow(kinds[kind - 1]).cardKind);
  }
  grid->ShowResless(sum < 1);
  all->SetCount(sum);
  if (grid->netless) grid->netless->SetVisible(false);
}
