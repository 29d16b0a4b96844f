#include "resource/assets/course_vr_pages.h"

#include "app/controls/control_factory.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/current/current_chapter.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/assets/assets_layout.h"
#include "resource/assets/assets_tiles.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

constexpr int kTabHeight = 30;
constexpr int kImportTip = 130002;

template <EAssetsTile Tile>
CAssetsItem* Make() {
  return CreateAssetsTile(Tile);
}

using G = EAssetsGrid;
using L = ETabLook;
using T = EAssetsTile;

std::vector<SAssetsTab> CourseTabs() {
  return {{&Make<T::kCloudCourse>, {0, kTabHeight}, L::kLeft, G::kCloudCourse, true},
          {&Make<T::kCloudEBook>, {0, kTabHeight}, L::kCenter, G::kCloudEBook, true}};
}

std::vector<SAssetsTab> VRTabs() {
  return {{&Make<T::kCloudVRResource>, {0, kTabHeight}, L::kCenter, G::kCloudVRResource, true},
          {&Make<T::kCloudVRCourse>, {0, kTabHeight}, L::kCenter, G::kCloudVRCourse, true}};
}

std::vector<SAssetsTab> LocalVRTabs() {
  return {{&Make<T::kLocalVRResource>, {0, kTabHeight}, L::kCenter, G::kLocalVRResource, false},
          {&Make<T::kLocalVRCourse>, {0, kTabHeight}, L::kCenter, G::kLocalVRCourse, false}};
}

}  // namespace

// ---- courseware and e-books ----

CCloudCourseWindowUI::CCloudCourseWindowUI() : CAssetsTabPageUI(L"cloudcourseguide", CourseTabs()) {}

CCloudCourseWindowUI::~CCloudCourseWindowUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CCloudCourseWindowUI::Refresh));
}

void CCloudCourseWindowUI::OnPageInit() {
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CCloudCourseWindowUI::Refresh));
  ApplyTwoTabWidths();
  ReloadTiles();
  OnPostPaint += DuiLib::MakeDelegate(this, &CCloudCourseWindowUI::OnPagePainted);
  SelectFirstTab();
}

bool CCloudCourseWindowUI::Refresh(SEventRecord*) {
  ReloadTiles();
  return true;
}

void CCloudCourseWindowUI::ReloadTiles() {
  if (TabCount() != 2 || !IsVisible()) return;
  Tile(0)->Reload(true);
  if (IsVexaSource()) {
    if (CAssetsLayout* books = Grid(1); books && books->content) books->content->RemoveAll();
  } else {
    Tile(1)->Reload(true);
  }
}

bool CCloudCourseWindowUI::OnPagePainted(void*) {
  if (TabCount() != 2) return true;
  Tile(0)->Reload(false);
  // The content source's lessons have no e-books: its state keeps the grid empty without asking.
  if (!IsVexaSource()) Tile(1)->Reload(false);
  return true;
}

bool CCloudCourseWindowUI::OnTabClick(void* tile) {
  if (!CAssetsTabPageUI::OnTabClick(tile)) return false;
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  return true;
}

// ---- cloud VR ----

CCloudVRResourceWindowUI::CCloudVRResourceWindowUI() : CAssetsTabPageUI(L"cloudvrresourceguide", VRTabs()) {}

CCloudVRResourceWindowUI::~CCloudVRResourceWindowUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CCloudVRResourceWindowUI::Refresh));
}

void CCloudVRResourceWindowUI::OnPageInit() {
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CCloudVRResourceWindowUI::Refresh));
  m_seeMore = m_pManager ? m_pManager->FindControl(L"lay_see_more") : nullptr;
  ApplyTwoTabWidths();
  if (TabCount() == 2) {
    Tile(0)->Reload(true);
    Tile(1)->Reload(true);
  }
  SelectFirstTab();
  if (m_seeMore) m_seeMore->SetVisible(true);
}

bool CCloudVRResourceWindowUI::Refresh(SEventRecord*) {
  if (TabCount() != 2) return true;
  Tile(0)->Reload(true);
  Tile(1)->Reload(true);
  return true;
}

bool CCloudVRResourceWindowUI::OnTabClick(void* tile) {
  if (!CAssetsTabPageUI::OnTabClick(tile)) return false;
  if (m_seeMore) m_seeMore->SetVisible(CurrentTile() == Tile(0));
  return true;
}

// ---- local VR ----

CLocalVRResourceWindowUI::CLocalVRResourceWindowUI() : CAssetsTabPageUI(L"localvrresourceguide", LocalVRTabs()) {}

CLocalVRResourceWindowUI::~CLocalVRResourceWindowUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CLocalVRResourceWindowUI::Refresh));
}

void CLocalVRResourceWindowUI::OnPageInit() {
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CLocalVRResourceWindowUI::Refresh));
  ApplyTwoTabWidths();
  // The panel's import view below the grids: its button reaches the explorer by its name, as the explorer's own
  // import view does.
  auto* content = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"content"));
  m_importView = content ? m_builder.Create(kImportSkin, nullptr, this, m_pManager) : nullptr;
  if (m_importView) {
    content->Add(m_importView);
    auto* view = dynamic_cast<DuiLib::CContainerUI*>(m_importView);
    if (DuiLib::CControlUI* tip = view ? view->FindSubControl(L"ImportTipOne") : nullptr) {
      tip->SetText(DuiLib::CLanguage::GetText(kImportTip));
    }
  } else {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CLocalVRResourceWindowUI: no import view from %ls",
             kImportSkin);
  }
  SelectFirstTab();
}

bool CLocalVRResourceWindowUI::Refresh(SEventRecord*) { return true; }

DuiLib::CControlUI* CLocalVRResourceWindowUI::CreateControl(const wchar_t* className) {
  return CreateProgramControl(className);
}
