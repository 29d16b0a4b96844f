/*
 * Runs the side panel's bar window: it creates the skin's controls by class name, binds their
 * clicks to handlers here and keeps pointers to the named ones. A click records the current item
 * and kind, clears selections that no longer apply and opens a page in the group explorer. Bus
 * events for chapters, logins and local files rearrange the sections or send a row click again
 * through the same handlers. The pointers are set by InitWindow and cleared by ReleaseControls, so
 * between windows they are null and the handlers have to allow for that. The local catalogue lives
 * here and is lent to the group explorer.
 */
#include "resource/listbar/bar/list_bar_dlg.h"

#include <filesystem>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/toast.h"
#include "app/services/auxiliary_windows.h"
#include "app/settings/app_settings.h"
#include "cloud/current/current_chapter.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "app/settings/cloud_cache_root.h"
#include "core/text/program_paths.h"
#include "platform/dui/list_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/listbar/bar/action_items.h"
#include "resource/listbar/bar/chapter_report.h"
#include "resource/listbar/bar/cloud_category_rows.h"
#include "resource/listbar/bar/drive_category_rows.h"
#include "resource/listbar/bar/list_bar_panels.h"
#include "resource/listbar/bar/list_kobbin_item.h"
#include "resource/listbar/bar/local_category_rows.h"
#include "resource/listbar/bar/school_category_rows.h"
#include "resource/listbar/bar/source_buttons.h"
#include "resource/listbar/list_button_ui.h"
#include "resource/listbar/list_item_ui.h"
#include "resource/listbar/menu_ui.h"
#include "platform/mfc/win_app.h"
#include "resource/listbar/pavlet_list_ui.h"

namespace {

constexpr int kBarWidth = 100;
constexpr int kParentHeightLess = 50;
constexpr int kLocalImportKind = 51;

CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }

template <class T>
DuiLib::CControlUI* Make() {
  return new T;
}

// Unlike Make, this sets the row visible at creation and does not leave it to the control's own
// default.
DuiLib::CControlUI* MakeVisible3DRow() {
  auto* row = new CListCloud3DResourceItem;
  row->SetVisible(true);
  return row;
}

// Gives null both when the name is missing and when the control has another type, so callers need
// one test for the two cases.
template <class T>
T* FindAs(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
  return dynamic_cast<T*>(manager.FindControl(name));
}

}  // namespace

// One skin class: how to create it and which handlers it gets. A null handler means that
// CreateControl binds nothing for that click.
struct CListBarDlg::SControlClass {
  const wchar_t* name;
  DuiLib::CControlUI* (*make)();
  bool (CListBarDlg::*click)(void*);
  bool (CListBarDlg::*second)(void*);  // the right click, or a panel's register or choice list
};

const CListBarDlg::SControlClass* CListBarDlg::FindControlClass(std::wstring_view className) {
  using D = CListBarDlg;
  // Names are compared exactly, with case. Cloud rows use one handler for both clicks. School rows
  // use the cloud handler for the right click, so a right click leaves the selection of the school
  // upload list alone, while a left click clears it.
  static const SControlClass kClasses[] = {
      {L"PavletList", &Make<CPavletListUI>, nullptr, nullptr},
      {L"ListButton", &Make<CListButtonUI>, nullptr, nullptr},
      {L"ListIconItem", &Make<CListItemUI>, nullptr, nullptr},
      {L"ListBarCloudExpandButton", &Make<CListBarCloudExpandButton>, &D::OnSourceExpandClick, nullptr},
      {L"ListBarSchoolExpandButton", &Make<CListBarSchoolExpandButton>, &D::OnSourceExpandClick, nullptr},
      {L"ListBarKobbinExpandButton", &Make<CListBarKobbinExpandButton>, &D::OnSourceExpandClick, nullptr},
      {L"ListBarLocalExpandButton", &Make<CListBarLocalExpandButton>, &D::OnSourceExpandClick, nullptr},
      {L"ListBarSearchButton", &Make<CListBarSearchButton>, &D::OnSearchButtonClick, nullptr},
      {L"ListBarUploadButton", &Make<CListBarUploadButton>, &D::OnUploadClick, nullptr},
      {L"ListBarLoginLayout", &Make<CListBarLoginLayout>, &D::OnLoginClick, &D::OnRegisterClick},
      {L"ListBarSchoolLoginLayout", &Make<CListBarSchoolLoginLayout>, &D::OnLoginClick, &D::OnRegisterClick},
      {L"ListBarSchoolChoseLayout", &Make<CListBarSchoolChoseLayout>, nullptr, &D::OnSchoolChoseClick},
      {L"ListBarLocalSearchItem", &Make<CListBarLocalSearchItem>, &D::OnLocalSearchClick, &D::OnLocalItemRClick},
      {L"ListBarLocalImportItem", &Make<CListBarLocalImportItem>, &D::OnLocalImportClick, nullptr},
      {L"ListBarSelectChapterLayout", &Make<CListBarSelectChapterLayout>, &D::OnSelectChapterClick, nullptr},
      {L"ListBarCloudSearchItem", &Make<CListBarCloudSearchItem>, &D::OnCloudSearchClick, &D::OnCloudItemClick},
      {L"ListBarKobbinSearchItem", &Make<CListBarKobbinSearchItem>, &D::OnKobbinSearchClick, &D::OnKobbinItemRClick},
      {L"ListBarKobbinUploadItem", &Make<CListBarKobbinUploadItem>, &D::OnUploadClick, nullptr},
      {L"ListBarSchoolUploadItem", &Make<CListBarSchoolUploadItem>, &D::OnSchoolUploadClick, nullptr},
      {L"ListCloud3DResourceItem", &MakeVisible3DRow, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudVRResourceItem", &Make<CListCloudVRResourceItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudCourseItem", &Make<CListCloudCourseItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudCoursewareObjectsItem", &Make<CListCloudCoursewareObjectsItem>, &D::OnCloudItemClick,
       &D::OnCloudItemClick},
      {L"ListCloudAssetsItem", &Make<CListCloudAssetsItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudQuestionItem", &Make<CListCloudQuestionItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudExperimentObjectItem", &Make<CListCloudExperimentObjectItem>, &D::OnCloudItemClick,
       &D::OnCloudItemClick},
      {L"ListCloudPPTTemplateItem", &Make<CListCloudPPTTemplateItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudNewWordItem", &Make<CListCloudNewWordItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListCloudSubjectToolItem", &Make<CListCloudSubjectToolItem>, &D::OnCloudItemClick, &D::OnCloudItemClick},
      {L"ListKobbinCourseItem", &Make<CListKobbinCourseItem>, &D::OnKobbinItemClick, &D::OnKobbinItemRClick},
      {L"ListKobbinCoursewareObjectsItem", &Make<CListKobbinCoursewareObjectsItem>, &D::OnKobbinItemClick,
       &D::OnKobbinItemRClick},
      {L"ListKobbinAssetsItem", &Make<CListKobbinAssetsItem>, &D::OnKobbinItemClick, &D::OnKobbinItemRClick},
      {L"ListKobbinQuestionItem", &Make<CListKobbinQuestionItem>, &D::OnKobbinItemClick, &D::OnKobbinItemRClick},
      {L"ListSchoolCourseItem", &Make<CListSchoolCourseItem>, &D::OnSchoolItemClick, &D::OnCloudItemClick},
      {L"ListSchool3DResourceItem", &Make<CListSchool3DResourceItem>, &D::OnSchoolItemClick, &D::OnCloudItemClick},
      {L"ListSchoolQuestionItem", &Make<CListSchoolQuestionItem>, &D::OnSchoolItemClick, &D::OnCloudItemClick},
      {L"ListSchoolPPTTemplateItem", &Make<CListSchoolPPTTemplateItem>, &D::OnSchoolItemClick, &D::OnCloudItemClick},
      {L"ListSchoolAssetsItem", &Make<CListSchoolAssetsItem>, &D::OnSchoolItemClick, &D::OnCloudItemClick},
      {L"ListSchoolCoursewareObjectsItem", &Make<CListSchoolCoursewareObjectsItem>, &D::OnSchoolItemClick,
       &D::OnCloudItemClick},
      {L"ListLocalCourseItem", &Make<CListLocalCourseItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"ListLocalCoursewareObjectsItem", &Make<CListLocalCoursewareObjectsItem>, &D::OnLocalItemClick,
       &D::OnLocalItemRClick},
      {L"ListLocalFlashItem", &Make<CListLocalFlashItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"ListLocalImageItem", &Make<CListLocalImageItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"ListLocalQuestionItem", &Make<CListLocalQuestionItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"ListLocalVideoItem", &Make<CListLocalVideoItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"ListLocalVolumeItem", &Make<CListLocalVolumeItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"ListLocalVRResourceItem", &Make<CListLocalVRResourceItem>, &D::OnLocalItemClick, &D::OnLocalItemRClick},
      {L"GifAnim", &Make<CGifAnimUI>, nullptr, nullptr},
  };
  for (const SControlClass& entry : kClasses) {
    if (className == entry.name) return &entry;
  }
  return nullptr;
}

// The first call creates the dialog with whatever parent it gets, even null. A later call can
// supply a parent only while there is no window, and a null parent never replaces one already set.
CListBarDlg* CListBarDlg::GetInstance(HWND parent) {
  static CListBarDlg* instance = new CListBarDlg(parent);  // lives as long as the process
  // A frame made after the first one went hosts the bar anew: its window is sized by and sends to that frame.
  if (parent != nullptr && instance->GetHWND() == nullptr) instance->m_parent = parent;
  return instance;
}

// These subscriptions last as long as the object. Chapter changes are not among them: InitWindow
// subscribes to those and ReleaseControls ends it, so they arrive only while a window's controls
// are in use.
CListBarDlg::CListBarDlg(HWND parent) : m_parent(parent), m_catalogue(GetAppSettings()) {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListBarDlg::OnLoginStateChanged));
  bus->Subscribe(event_id::kLoggedOut, MakeEventDelegate(this, &CListBarDlg::OnLogout));
  bus->Subscribe(event_id::kListBarStream, MakeEventDelegate(this, &CListBarDlg::OnLocalFileAdded));
  bus->Subscribe(event_id::kListImport, MakeEventDelegate(this, &CListBarDlg::OnImportLocalFiles));
  bus->Subscribe(event_id::kListUpload, MakeEventDelegate(this, &CListBarDlg::OnShowKobbinUpload));
  bus->Subscribe(event_id::kInsertFinishedStream, MakeEventDelegate(this, &CListBarDlg::OnLocalFileChanged));
}

CListBarDlg::~CListBarDlg() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListBarDlg::OnLoginStateChanged));
  bus->Unsubscribe(event_id::kLoggedOut, MakeEventDelegate(this, &CListBarDlg::OnLogout));
  bus->Unsubscribe(event_id::kListBarStream, MakeEventDelegate(this, &CListBarDlg::OnLocalFileAdded));
  bus->Unsubscribe(event_id::kListImport, MakeEventDelegate(this, &CListBarDlg::OnImportLocalFiles));
  bus->Unsubscribe(event_id::kListUpload, MakeEventDelegate(this, &CListBarDlg::OnShowKobbinUpload));
  bus->Unsubscribe(event_id::kInsertFinishedStream, MakeEventDelegate(this, &CListBarDlg::OnLocalFileChanged));
  // Covers a dialog destroyed before ReleaseControls has ended the chapter subscription.
  bus->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListBarDlg::OnChapterChanged));
}

// Windows sends double-click messages only to windows whose class has this style.
UINT CListBarDlg::GetClassStyle() const { return CS_DBLCLKS; }

// Returns null for a class name that is not in the table. For the others it creates the control
// and then binds the table's handlers by what the control turns out to be: a panel, a notifier or
// neither.
DuiLib::CControlUI* CListBarDlg::CreateControl(const wchar_t* className) {
  const SControlClass* entry = FindControlClass(className);
  if (entry == nullptr) return nullptr;
  DuiLib::CControlUI* control = entry->make();
  auto bind = [this](bool (CListBarDlg::*handler)(void*)) {
    // The delegate keeps the dialog's address, so the dialog has to outlive its controls.
    // GetInstance never deletes it.
    return DuiLib::CDelegate(this, [this, handler](void* msg) { return (this->*handler)(msg); });
  };
  auto* notify = dynamic_cast<IListBarNotify*>(control);
  if (notify != nullptr && entry->click != nullptr) notify->SetClickListener(bind(entry->click));
  if (entry->second != nullptr) {
    // The panel test comes first, so a panel gets its second handler through its own listener list
    // even if it is a notifier as well. Clearing that list first leaves this handler as the only
    // one.
    if (auto* panel = dynamic_cast<CListBarPanel*>(control)) {
      panel->secondListeners.Clear();
      panel->secondListeners += bind(entry->second);
    } else if (notify != nullptr) {
      notify->SetRClickListener(bind(entry->second));
    }
  }
  return control;
}

void CListBarDlg::OnFinalMessage(HWND window) {
  // A window replaced by a newer one before it went leaves the newer one's controls alone.
  if (m_PaintManager.GetPaintWindow() == window) ReleaseControls();
}

// Returns the dialog to its state before InitWindow. The chapter subscription and the pointers go
// first and the controls last, so that nothing run while the rows are removed can reach them
// through this object.
void CListBarDlg::ReleaseControls() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListBarDlg::OnChapterChanged));
  m_cloudList = m_schoolList = m_localList = m_kobbinList = nullptr;
  m_schoolUploadList = m_localImportList = m_kobbinUploadList = nullptr;
  m_chapterLayout = nullptr;
  m_kobbinLogin = nullptr;
  m_schoolLogin = nullptr;
  m_schoolChose = nullptr;
  m_cloud = nullptr;
  m_school = nullptr;
  m_local = nullptr;
  m_kobbin = nullptr;
  m_search = nullptr;
  m_upload = nullptr;
  m_currentItem = nullptr;
  m_currentKind = 0;
  // The next window's sources start as its skin has them, so its first chapter arranges them again.
  m_chapterSeen = false;
  // Rows listen to chapters, logins and the explorer, and ask the cloud for counts: without a window to show
  // them in they go now, not when a next window replaces them.
  if (auto* root = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.GetRoot())) root->RemoveAll();
}

void CListBarDlg::InitWindow() {
  // The program's one toast gets its window with the side panel's bar; until then every notice goes nowhere.
  CToast::GetInstance()->CreateToastWindow();
  // Subscribed once per window and paired with ReleaseControls. A second subscription without that
  // release between them could run the handler twice for one chapter.
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListBarDlg::OnChapterChanged));
  DuiLib::CPaintManagerUI& pm = m_PaintManager;
  // A name the skin lacks leaves its pointer null, which is why the code below tests the controls
  // before use.
  m_cloudList = FindAs<DuiLib::CListUI>(pm, L"zvcloudreslist");
  m_schoolList = FindAs<DuiLib::CListUI>(pm, L"zvschoolreslist");
  m_localList = FindAs<DuiLib::CListUI>(pm, L"zvlocalreslist");
  m_kobbinList = FindAs<DuiLib::CListUI>(pm, L"zvkobbinreslist");
  m_schoolUploadList = FindAs<DuiLib::CListUI>(pm, L"zvschoolresupload");
  m_localImportList = FindAs<DuiLib::CListUI>(pm, L"zvlocalresimport");
  m_kobbinUploadList = FindAs<DuiLib::CListUI>(pm, L"zvkobbinresupload");
  m_chapterLayout = FindAs<CListBarSelectChapterLayout>(pm, L"zvclondselectchapter");
  m_kobbinLogin = FindAs<CListBarLoginLayout>(pm, L"zvkobbinlogin");
  m_schoolLogin = FindAs<CListBarSchoolLoginLayout>(pm, L"zvSchoollogin");
  m_schoolChose = FindAs<CListBarSchoolChoseLayout>(pm, L"zvSchoolChose");
  m_cloud = FindAs<CListBarCloudExpandButton>(pm, L"zvcloudres");
  m_school = FindAs<CListBarSchoolExpandButton>(pm, L"zvschoolres");
  m_local = FindAs<CListBarLocalExpandButton>(pm, L"zvlocalres");
  m_kobbin = FindAs<CListBarKobbinExpandButton>(pm, L"zvkobbinres");
  m_search = FindAs<CListBarSearchButton>(pm, L"btnSearch");
  m_upload = FindAs<CListBarUploadButton>(pm, L"btn_kobbin_upload");
  // Gives a header the controls that belong to its section. Missing controls are skipped, so the
  // section list holds no null pointers.
  auto give = [](CListBarExpandButton* button, std::initializer_list<DuiLib::CControlUI*> controls) {
    if (button == nullptr) return;
    for (DuiLib::CControlUI* control : controls) {
      if (control != nullptr) button->AddSectionControl(control);
    }
  };
  give(m_cloud, {m_chapterLayout, m_cloudList});
  give(m_school, {m_schoolLogin, m_schoolChose, m_schoolUploadList, m_schoolList});
  give(m_local, {m_localImportList, m_localList});
  give(m_kobbin, {m_kobbinLogin, m_kobbinUploadList, m_kobbinList});
  CAppSettings* settings = GetAppSettings();
  // The setting can only show the drive header. When the module is off, the visibility from the
  // skin stands.
  if (m_kobbin && settings && settings->IsModuleVisible(L"Module_Login")) m_kobbin->SetVisible(true);
  for (DuiLib::CListUI* list :
       {m_cloudList, m_schoolList, m_localList, m_kobbinList, m_localImportList, m_schoolUploadList, m_kobbinUploadList}) {
    // The bar is only 100 wide, so the scroll bars are given no width of their own.
    if (list && list->GetVerticalScrollBar()) list->GetVerticalScrollBar()->SetFixedWidth(0);
  }
  // The explorer receives the address of a member and of the dialog itself, not copies, so both
  // must stay valid while it uses them.
  Group().SetLocalCatalogue(&m_catalogue);
  Group().SetListBar(this);
  // Without settings the two question rows are hidden, whatever the skin says.
  const bool questions = settings && settings->IsModuleVisible(L"Module_Question");
  for (const wchar_t* row : {L"QuestionElement", L"CoursewareObjectsElement"}) {
    if (DuiLib::CControlUI* control = Find(row)) control->SetVisible(questions);
  }
  std::error_code ignored;
  // The error_code overload reports a failed check as false where the other overload would throw.
  // The result is kept, because OnChapterChanged leaves the VR row alone when the file was found.
  m_vrInstalled = std::filesystem::exists(GetAppDirectoryWithSlash() + L"vrversion.dat", ignored);
  if (DuiLib::CControlUI* vr = Find(L"VRElement")) vr->SetVisible(m_vrInstalled || IsVexaSource());
  m_catalogue.Load();
  // Packed VR resources are added after the load, under the current chapter, whose id and title
  // are still empty if no chapter has arrived. The counts are shown last, so they include what
  // these steps changed.
  m_catalogue.AddPackedVR(JoinPath(GetCloudCacheRoot(), L"ZVCloud\\LocalVRRes"), m_chapterGuid, m_chapterTitle);
  m_catalogue.Prune();
  ShowLocalCounts();
  RECT parent{};
  // Without a parent the rectangle stays zero and the bar gets height 0. A parent 768 high gives
  // 718, and one 40 high gives 0, since the height is not allowed to go negative.
  if (m_parent) ::GetWindowRect(m_parent, &parent);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, kBarWidth, std::max(0, int(parent.bottom - parent.top) - kParentHeightLess),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // With no chapter stored, the cloud section opens at once. Otherwise opening it is left to the
  // first chapter event.
  if (settings && settings->ReadString(setting::kChapterGuid).empty() && m_cloud) m_cloud->Expand(true);
}

// Writes the size of each category from 1 to 8 into its row, found by the category key stored as
// the row's user data. A category the catalogue does not have shows 0. Index 0 is left out;
// OnLocalImportClick uses that key.
void CListBarDlg::ShowLocalCounts() {
  auto* list = dynamic_cast<CPavletListUI*>(m_localList);
  if (list == nullptr) return;
  for (int index = 1; index <= 8; ++index) {
    const wchar_t* key = LocalCategoryKey(index);
    auto* row = dynamic_cast<CListLocalItem*>(list->FindItemByUserData(key));
    const std::vector<SLocalResourceEntry>* entries = m_catalogue.FindLocalCategory(key);
    if (row) row->SetCount(entries ? static_cast<int>(entries->size()) : 0);
  }
}

bool CListBarDlg::IsExpanded(CListBarExpandButton* button) { return button != nullptr && button->IsExpanded(); }

// Index -1 selects no row. A null list is accepted, so callers can pass lists the skin may lack.
void CListBarDlg::ClearSelection(DuiLib::CListUI* list) {
  if (list != nullptr) list->SelectItem(-1, false);
}

// Null when there is no message or when the sender is not a list item component.
CListItemComponent* CListBarDlg::SenderComponent(void* msg) const {
  auto* notify = static_cast<DuiLib::TNotifyUI*>(msg);
  return notify ? dynamic_cast<CListItemComponent*>(notify->pSender) : nullptr;
}

// A window that has not been created has no handle and is skipped.
void CListBarDlg::HideEditStateWindows() {
  for (IFloatWindow* window : {&NormalEditStateWindowSlot::Get(), &SuperEditStateWindowSlot::Get()}) {
    if (HWND handle = window->GetHWND()) ::ShowWindow(handle, SW_HIDE);
  }
}

void CListBarDlg::HideExplorers() {
  Group().ShowWindow(false, true);
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
}

// First step of a row click: closes the item explorer and records the sender and its kind. The new
// kind is compared with the old one before it is stored, so a second click on the same category
// leaves the edit state windows open. A sender without a component counts as kind -1.
void CListBarDlg::BeginItemClick(void* msg) {
  CItemExplorerUI& items = *CItemExplorerUI::GetInstance();
  if (items.IsShown()) items.ShowWindow(false, true);
  CListItemComponent* component = SenderComponent(msg);
  m_currentItem = static_cast<DuiLib::TNotifyUI*>(msg)->pSender;
  const int kind = component ? component->kind : -1;
  if (kind != m_currentKind) HideEditStateWindows();
  m_currentKind = kind;
}

// Only lifts the search button out of its selected state; no list is loaded and nothing is
// repainted here.
void CListBarDlg::Refresh() {
  if (m_search && m_search->IsSelected()) m_search->SetSelected(false);
}

// The current item may be null or something other than a list row, and then nothing is marked.
void CListBarDlg::MarkCurrentItem(bool marked) {
  auto* row = dynamic_cast<DuiLib::CListContainerElementUI*>(m_currentItem);
  if (row == nullptr) return;
  row->Select(marked);
  row->Invalidate();
}

void CListBarDlg::ReleaseUploadButton() {
  if (m_upload && m_upload->IsSelected()) m_upload->SetSelected(false);
}

// Collapses the expanded sources except the kept one; null keeps none. The list type is spelled
// out because the four pointers have different types and could not be deduced to one.
void CListBarDlg::PressedSourceOnly(CListBarSourceButton* kept) {
  for (CListBarSourceButton* source : std::initializer_list<CListBarSourceButton*>{m_cloud, m_school, m_local, m_kobbin}) {
    if (source != nullptr && source != kept && source->IsExpanded()) source->Expand(false);
  }
}

// Leaves the clicked source as it is and collapses the others. The explorer closes too, because
// its page belonged to a row that may now be hidden.
bool CListBarDlg::OnSourceExpandClick(void* msg) {
  m_currentItem = nullptr;
  m_currentKind = -1;
  HideEditStateWindows();
  if (Group().IsShown()) Group().ShowWindow(false, true);
  PressedSourceOnly(dynamic_cast<CListBarSourceButton*>(static_cast<DuiLib::TNotifyUI*>(msg)->pSender));
  Refresh();
  ReleaseUploadButton();
  return true;
}

bool CListBarDlg::OnSearchButtonClick(void*) {
  m_currentItem = nullptr;
  // Uses code 172 when the skin has no search button to ask.
  m_currentKind = m_search ? m_search->kind : 172;
  HideEditStateWindows();
  for (std::pair<CListBarExpandButton*, DuiLib::CListUI*> source :
       {std::pair<CListBarExpandButton*, DuiLib::CListUI*>{m_cloud, m_cloudList}, {m_school, m_schoolList},
        {m_local, m_localList}, {m_kobbin, m_kobbinList}}) {
    if (!IsExpanded(source.first)) continue;
    ClearSelection(source.second);
    // Stops at the first expanded source in the order cloud, school, local, drive, so only that
    // list loses its selection.
    break;
  }
  ReleaseUploadButton();
  if (m_search) m_search->SetSelected(true);
  Group().ShowWindow(true, true);
  Group().ShowLayout(EExplorerLayout::kSearch);
  return true;
}

// Serves the upload button and the drive's upload row. It clears the row selections but does not
// call ReleaseUploadButton, since the upload page is the one being opened.
bool CListBarDlg::OnUploadClick(void*) {
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  m_currentItem = nullptr;
  m_currentKind = 101;
  for (DuiLib::CListUI* list : {m_cloudList, m_localList, m_kobbinUploadList, m_kobbinList}) ClearSelection(list);
  Group().ShowWindow(true, true);
  Group().ShowLayout(EExplorerLayout::kUpload);
  Refresh();
  return true;
}

// Starts a click on a panel, which is no list row: no current item, only a page code. Storing the
// code makes the next row click see a different kind and hide the edit state windows.
// EndPanelClick completes the pair.
void CListBarDlg::BeginPanelClick(int code) {
  m_currentItem = nullptr;
  m_currentKind = code;
  HideEditStateWindows();
}

void CListBarDlg::EndPanelClick() {
  Refresh();
  ReleaseUploadButton();
}

bool CListBarDlg::OnLoginClick(void*) {
  BeginPanelClick(kLoginPageCode);
  Group().ShowWindow(true, true);
  // The window is shown before its layout is chosen, the same order as on the register, school
  // choice, search and upload pages.
  Group().ShowLoginLayout(0);
  EndPanelClick();
  return true;
}

bool CListBarDlg::OnRegisterClick(void*) {
  BeginPanelClick(kRegisterPageCode);
  Group().ShowWindow(true, true);
  Group().ShowLayout(EExplorerLayout::kRegister);
  EndPanelClick();
  return true;
}

bool CListBarDlg::OnSchoolChoseClick(void*) {
  BeginPanelClick(kSchoolChoicePageCode);
  Group().ShowWindow(true, true);
  Group().ShowLayout(EExplorerLayout::kSelectSchool);
  EndPanelClick();
  return true;
}

bool CListBarDlg::OnSelectChapterClick(void*) {
  BeginPanelClick(-1);
  // The command is posted, so this handler finishes and the buttons are released before the parent
  // acts on it. Without a parent nothing is sent.
  if (m_parent) ::PostMessage(m_parent, WM_COMMAND, kSelectChapterCommand, 0);
  EndPanelClick();
  return true;
}

bool CListBarDlg::OnLocalImportClick(void*) {
  CItemExplorerUI& items = *CItemExplorerUI::GetInstance();
  if (items.IsShown()) items.ShowWindow(false, true);
  m_currentItem = nullptr;
  m_currentKind = kLocalImportKind;
  ClearSelection(m_localImportList);
  ClearSelection(m_localList);
  // Two streams describe the fill: a 0 and the key of category 0, then the chapter's id and title.
  // Both are rewound after writing, since a reader would otherwise start at their end.
  CByteStream description(1024);
  description.WriteInt(0);
  description.WriteWString(LocalCategoryKey(0));
  description.position = 0;
  CByteStream chapter(1024);
  chapter.WriteWString(m_chapterGuid);
  chapter.WriteWString(m_chapterTitle);
  chapter.position = 0;
  Group().FillCards(m_currentKind, &description, &chapter, 0);
  // An import already under way keeps its dialog and no second one is opened.
  if (!Group().IsImporting()) Group().OpenImportDialog();
  Refresh();
  ReleaseUploadButton();
  return true;
}

// Expects BeginItemClick to have run, because the cards are filled for m_currentKind. The title
// and count of the previous category are cleared first so they do not stand above the search.
void CListBarDlg::SearchIn(DuiLib::CListUI* list) {
  ClearSelection(list);
  Group().SetTitle(L"");
  Group().ClearCountText();
  Group().FillCards(m_currentKind, nullptr, nullptr, 0);
}

bool CListBarDlg::OnCloudSearchClick(void* msg) {
  BeginItemClick(msg);
  SearchIn(m_cloudList);
  return true;
}

bool CListBarDlg::OnLocalSearchClick(void* msg) {
  BeginItemClick(msg);
  SearchIn(m_localList);
  return true;
}

bool CListBarDlg::OnKobbinSearchClick(void* msg) {
  BeginItemClick(msg);
  SearchIn(m_kobbinList);
  return true;
}

// Common path of the row clicks. `actions` is the import or upload list beside the clicked list;
// its selection is cleared so that the two lists do not both show a chosen row. Cloud rows have
// none and pass null.
bool CListBarDlg::ItemClickBeside(void* msg, DuiLib::CListUI* actions) {
  BeginItemClick(msg);
  ClearSelection(actions);
  Refresh();
  ReleaseUploadButton();
  return true;
}

bool CListBarDlg::OnCloudItemClick(void* msg) { return ItemClickBeside(msg, nullptr); }

bool CListBarDlg::OnLocalItemClick(void* msg) { return ItemClickBeside(msg, m_localImportList); }

bool CListBarDlg::OnKobbinItemClick(void* msg) { return ItemClickBeside(msg, m_kobbinUploadList); }

bool CListBarDlg::OnSchoolItemClick(void* msg) { return ItemClickBeside(msg, m_schoolUploadList); }

bool CListBarDlg::OnLocalItemRClick(void* msg) {
  BeginItemClick(msg);
  // Only the file categories import and clear up: exercises come from their own editor.
  const bool hasMenu = (m_currentKind >= 52 && m_currentKind <= 56) || m_currentKind == 59;
  // Kinds 52 to 56 and 59 get the menu; kind 57, for example, only becomes the current one.
  // ContextMenu is asked only when a menu is wanted, so other clicks create no window.
  if (CMenuUI* menu = hasMenu ? ContextMenu() : nullptr) {
    POINT anchor = static_cast<DuiLib::TNotifyUI*>(msg)->ptMouse;
    RECT bar{};
    ::GetWindowRect(m_hWnd, &bar);
    // The mouse point is relative to the bar and the menu wants screen coordinates. A click at
    // (40, 300) in a bar whose corner is at (1800, 20) places it at (1840, 320).
    menu->SetPosition(POINT{anchor.x + bar.left, anchor.y + bar.top});
    menu->SetKind(m_currentKind);
    menu->SetIndex(-1);
    // The menu is reused between clicks, so entries from its last use are hidden before the two
    // for this one are shown. The separators are updated after that, when the visible entries are
    // settled.
    menu->HideAllEntries();
    menu->ShowEntry(L"menu_import");
    menu->ShowEntry(L"menu_clearup");
    menu->UpdateSeparators();
    menu->PlaceMenu();
    menu->ShowWindow(true);
  }
  Refresh();
  ReleaseUploadButton();
  return true;
}

// Reuses the menu while its window exists and makes a new one once that window has been destroyed.
// If creation fails, the object is dropped and null returned, so the next right click tries again.
CMenuUI* CListBarDlg::ContextMenu() {
  if (m_menu && ::IsWindow(m_menu->GetHWND())) return m_menu.get();
  m_menu = std::make_unique<CMenuUI>();
  CWnd* main = AfxGetMainWnd();
  if (!m_menu->Create(main ? main->GetSafeHwnd() : nullptr, L"MenuUI", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW)) {
    m_menu.reset();
  }
  return m_menu.get();
}

bool CListBarDlg::OnImportLocalFiles(SEventRecord*) {
  if (!Group().IsImporting()) Group().OpenImportDialog();
  return true;
}

// Opens the upload page for an event, not a click. Unlike OnUploadClick it clears only the drive's
// two lists and leaves the current item and the search button as they are.
bool CListBarDlg::OnShowKobbinUpload(SEventRecord*) {
  ClearSelection(m_kobbinList);
  ClearSelection(m_kobbinUploadList);
  m_currentKind = 101;
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  Group().ShowWindow(true, true);
  Group().ShowLayout(EExplorerLayout::kUpload);
  return true;
}

// A right click on a drive row makes it current but, unlike the left click, leaves the upload
// button and the upload list's selection alone.
bool CListBarDlg::OnKobbinItemRClick(void* msg) {
  BeginItemClick(msg);
  Refresh();
  return true;
}

bool CListBarDlg::OnSchoolUploadClick(void*) { return true; }

// Selects the first visible row and sends the notification a user's click would send, so the usual
// click handlers open its page. Hidden rows are passed over, and a list with no visible row does
// nothing.
void CListBarDlg::ClickFirstRow(DuiLib::CListUI* list) {
  if (list == nullptr || list->GetCount() == 0) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    DuiLib::CControlUI* row = list->GetItemAt(i);
    if (!row->IsVisible()) continue;
    list->SelectItem(i, false);
    m_PaintManager.SendNotify(row, L"itemclick");
    return;
  }
}

bool CListBarDlg::OnChapterChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr) return true;
  // The event carries a pointer to a stream in its first field. It is rewound because another
  // listener may already have read it, then read in a fixed order: chapter id, title, and whether
  // to open the first row.
  stream->position = 0;
  m_chapterGuid = stream->ReadWString();
  m_chapterTitle = stream->ReadWString();
  const int openFirst = stream->ReadInt();
  ReportCurrentChapter(m_chapterGuid);
  // After the first chapter the sections stay as the user has them. Only when the explorer is
  // closed is a first row clicked, in the school list if that section is expanded, otherwise in
  // the cloud list.
  if (m_chapterSeen) {
    if (!Group().IsShown()) {
      if (IsExpanded(m_school)) {
        ClickFirstRow(m_schoolList);
      } else if (IsExpanded(m_cloud)) {
        ClickFirstRow(m_cloudList);
      }
    }
    keepCloudDrive = false;
  } else {
    // The first chapter of a window sets the sections up: local and school are collapsed and the
    // cloud opens. If the cloud was already expanded, the drive is collapsed with them unless
    // keepCloudDrive is set; a later chapter resets that flag.
    m_chapterSeen = true;
    if (IsExpanded(m_cloud) && !keepCloudDrive && IsExpanded(m_kobbin)) m_kobbin->Expand(false);
    if (IsExpanded(m_local)) m_local->Expand(false);
    if (m_school) m_school->Expand(false);
    if (m_cloud) m_cloud->Expand(true);
    // Clicked only after the cloud section has been expanded, and only when the event asked for
    // it.
    if (openFirst != 0) ClickFirstRow(m_cloudList);
  }
  Group().ResetCategory();
  // Without the installed VR file the row depends on the content source, which is tested again at
  // every chapter. With the file, the visibility set in InitWindow stands.
  if (!m_vrInstalled) {
    DuiLib::CControlUI* vr = Find(L"VRElement");
    if (vr && IsVexaSource()) {
      vr->SetVisible(true);
    } else if (vr) {
      // If the row about to be hidden is the selected one, the explorer closes first; its page
      // would otherwise stay open with no row to belong to.
      if (m_cloudList && m_cloudList->GetCurSel() >= 0 && m_cloudList->GetItemAt(m_cloudList->GetCurSel()) == vr) {
        Group().ShowWindow(false, true);
      }
      vr->SetVisible(false);
    }
  }
  return true;
}

// Expands the open section again although it is already open, and closes the explorers. The drive
// is handled first, and reopening it collapses the school section before the second test looks at
// that one.
bool CListBarDlg::OnLoginStateChanged(SEventRecord*) {
  auto reopen = [this](CListBarSourceButton* source) {
    PressedSourceOnly(source);
    source->Expand(true);
    HideExplorers();
  };
  if (IsExpanded(m_kobbin)) reopen(m_kobbin);
  if (IsExpanded(m_school)) reopen(m_school);
  return true;
}

bool CListBarDlg::OnLogout(SEventRecord*) {
  // The drive counts as shown when its list is visible or a row after the first is selected. If
  // neither holds, its controls are left as they are.
  const bool driveShown = m_kobbinList && (m_kobbinList->GetCurSel() > 0 || m_kobbinList->IsVisible());
  if (driveShown) {
    HideExplorers();
    for (DuiLib::CListUI* list : {m_kobbinList, m_kobbinUploadList}) {
      ClearSelection(list);
      list->SetVisible(false);
    }
    if (m_kobbinLogin) m_kobbinLogin->SetVisible(true);
    // Expanded last, after the lists have been hidden and the login panel shown.
    if (m_kobbin) m_kobbin->Expand(true);
  }
  // The school section also counts as shown while its choice panel is visible, so a logout at that
  // point brings back the login panel too.
  const bool schoolShown = m_schoolList && (m_schoolList->GetCurSel() > 0 || m_schoolList->IsVisible() ||
                                            (m_schoolChose && m_schoolChose->IsVisible()));
  if (schoolShown) {
    HideExplorers();
    for (DuiLib::CListUI* list : {m_schoolList, m_schoolUploadList}) {
      if (list == nullptr) continue;
      ClearSelection(list);
      list->SetVisible(false);
    }
    if (m_schoolLogin) m_schoolLogin->SetVisible(true);
    if (m_school) m_school->Expand(true);
  }
  return true;
}

namespace {

// The catalogue key of a local file-type code (50000 to 50009), or null.
const wchar_t* KeyOfType(int32_t type) { return type >= 50000 && type <= 50009 ? LocalCategoryKey(type - 50000) : nullptr; }

}  // namespace

// Sends the selected local row another click so that its page is filled again. If another category
// or none is selected, nothing happens and the open page stays.
void CListBarDlg::ReopenSelectedLocal(const wchar_t* key) {
  auto* list = dynamic_cast<CPavletListUI*>(m_localList);
  if (list == nullptr || list->GetCurSel() < 0) return;
  auto* row = dynamic_cast<CListLocalItem*>(list->GetItemAt(list->GetCurSel()));
  if (row != nullptr && row->GetCategoryName() == key) m_PaintManager.SendNotify(row, L"itemclick");
}

bool CListBarDlg::OnLocalFileAdded(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr) return true;
  stream->position = 0;
  const int32_t type = stream->ReadInt();
  const std::wstring title = stream->ReadWString();
  const std::wstring path = stream->ReadWString();
  // Types map to keys by their distance from 50000, so 50003 gives the key of category 3. A type
  // outside 50000 to 50009 gives null, and such a file is ignored, as is one with an empty path.
  const wchar_t* key = KeyOfType(type);
  if (key == nullptr || path.empty()) return true;
  // The file is filed under the current chapter. When the merge reports no change, the catalogue
  // is not saved and neither counts nor page are touched.
  if (!m_catalogue.MergeLocalEntries(key, {{m_chapterGuid, m_chapterTitle, path, title, type}})) return true;
  m_catalogue.Save();
  ShowLocalCounts();
  ReopenSelectedLocal(key);
  return true;
}

// Reads only the type at the start of the stream. The catalogue and the counts stay as they are;
// just the open page is filled again if it shows that category.
bool CListBarDlg::OnLocalFileChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr) return true;
  stream->position = 0;
  if (const wchar_t* key = KeyOfType(stream->ReadInt())) ReopenSelectedLocal(key);
  return true;
}

// Clears the row selections of the local, cloud and drive lists. The school list and the buttons
// are not touched.
void CListBarDlg::ResetSearchButtons() {
  for (DuiLib::CListUI* list : {m_localList, m_cloudList, m_kobbinList}) ClearSelection(list);
}

// Collapses one section at most: the cloud if it is expanded, otherwise the local one. School and
// drive sections stay open.
void CListBarDlg::CollapseExpanded() {
  if (IsExpanded(m_cloud)) {
    m_cloud->Expand(false);
    ClearSelection(m_cloudList);
  } else if (IsExpanded(m_local)) {
    m_local->Expand(false);
    ClearSelection(m_localList);
  }
}

// Finds the first drive row that accepts the kind; 53, for example, reaches the assets row, whose
// own kind is 113. If that row's page is open it is clicked again to refill it, otherwise only its
// count is asked anew. A kind no row accepts changes nothing.
void CListBarDlg::OpenKobbinCategory(int kind) {
  if (m_kobbinList == nullptr) return;
  for (int i = 0; i < m_kobbinList->GetCount(); ++i) {
    auto* row = dynamic_cast<CListKobbinItem*>(m_kobbinList->GetItemAt(i));
    if (row == nullptr || !row->Accepts(kind)) continue;
    if (row->kind == m_currentKind && Group().IsShown()) {
      m_PaintManager.SendNotify(row, L"itemclick");
    } else {
      row->RefreshCount();
    }
    return;
  }
}
