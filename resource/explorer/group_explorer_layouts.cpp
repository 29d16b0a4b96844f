// The group explorer's full-page layouts, the account panes' host and the
// Enter and Tab keys of the account panes.
#include <cwchar>

#include "account/login/change_password_window_ui.h"
#include "account/login/get_back_pwd_window_ui.h"
#include "account/login/login_window_ui.h"
#include "account/login/register_window_ui.h"
#include "account/school/select_school_window_ui.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/slider_tab_layout.h"
#include "app/services/explorer_neighbours.h"
#include "app/services/frame_services.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/current/current_chapter.h"
#include "cloud/statistics/statistics.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "core/events/event_bus.h"
#include "platform/dui/language.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/explorer/explorer_pages.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

// Switches the explorer between full-page layouts and drives the account panes in them through
// login, restored selection and keyboard. A layout row supplies page, width, title and category
// for SwitchTo, and the container, skin and name from which PaneOf finds or builds the pane. Panes
// are found again by name, so one built earlier is reused and PreparePane only refreshes it.
// Account timers end in AccountTimerProc, where a completed login restores the saved course before
// it is announced. Enter and Tab are matched by the focused edit's name against tables.
template <typename Pane>
Pane* PaneNamed(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
  return dynamic_cast<Pane*>(manager.FindControl(name));
}

// False for a null control, so the key handlers can pass on the focus without checking whether any
// control has it.
bool Named(DuiLib::CControlUI* control, const wchar_t* name) {
  return control && control->GetName() == name;
}

}  // namespace

// The switch happens first and stays in force even if the pane cannot be built; the caller then
// gets null.
DuiLib::CControlUI* CGroupExplorerUI::ShowLayout(EExplorerLayout layout) {
  const SExplorerLayout& row = ExplorerLayoutOf(layout);
  SwitchTo(row);
  return PaneOf(row);
}

void CGroupExplorerUI::SwitchTo(const SExplorerLayout& layout) {
  SetAcceptFiles(layout.acceptsDrops);
  if (m_pTabLayout) m_pTabLayout->SelectItemAnimated(layout.page, true, true);
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  SetPanelWidth(layout.width);
  // Three cases: a positive title is a language text id, a negative one clears the title, and 0
  // leaves the present title standing.
  if (layout.title > 0) {
    SetTitle(DuiLib::CLanguage::GetText(layout.title).GetData());
  } else if (layout.title < 0) {
    SetTitle(nullptr);
  }
  ClearCountText();
  StopLoading();
  SetNetlessVisible(false);
  if (m_pResless) m_pResless->SetVisible(false);
  // From here on the category is the layout's, so a drop is no longer taken as an import unless
  // the layout's own category lies in the import range.
  m_currentCategory = layout.category;
}

DuiLib::CControlUI* CGroupExplorerUI::PaneOf(const SExplorerLayout& layout) {
  DuiLib::CControlUI* pane = Find(layout.paneName);
  // Decides between first set-up and refresh in PreparePane, so it must be taken before pane is
  // overwritten by Build.
  const bool fresh = pane == nullptr;
  if (fresh) {
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(Find(layout.container));
    if (!container) return nullptr;
    pane = Build(layout.skin);
    if (!pane) return nullptr;
    // This name is what the next call searches for; without it every showing would build another
    // pane.
    pane->SetName(layout.paneName);
    // The register and recovery containers may still hold the statement or an old pane.
    if (layout.layout != EExplorerLayout::kLogin && layout.layout != EExplorerLayout::kSelectSchool) {
      container->RemoveAll();
    }
    container->Add(pane);
  }
  // Comes after Add, so that a new form already sits in the window when it binds its controls.
  PreparePane(layout.layout, pane, fresh);
  return pane;
}

// A fresh pane is connected to this panel, a reused one is reset. Where the pane reports itself
// busy, the reset is left out so that a running request keeps its fields. If the pane is not of
// the expected class, nothing is done.
void CGroupExplorerUI::PreparePane(EExplorerLayout layout, DuiLib::CControlUI* pane, bool fresh) {
  switch (layout) {
    case EExplorerLayout::kLogin:
      if (auto* login = dynamic_cast<CLoginWindowUI*>(pane)) {
        if (fresh) login->SetHost(this);
        if (!login->IsLoggingIn()) login->Refresh();
      }
      break;
    case EExplorerLayout::kSelectSchool:
      if (auto* school = dynamic_cast<CSelectSchoolWindowUI*>(pane); school && !fresh) school->Reset();
      break;
    case EExplorerLayout::kRegister:
      if (auto* form = dynamic_cast<CRegisterWindowUI*>(pane)) {
        if (fresh) form->BindControls(*this);
        else if (!form->IsBusy()) form->ResetFields();
      }
      break;
    case EExplorerLayout::kChangePassword:
      if (auto* form = dynamic_cast<CChangePasswordWindowUI*>(pane)) {
        if (fresh) form->BindControls(*this);
        else if (!form->IsBusy()) form->ResetFields();
      }
      break;
    case EExplorerLayout::kGetBackPwd:
      if (auto* form = dynamic_cast<CGetBackPwdWindowUI*>(pane)) {
        if (fresh) form->BindControls(*this);
        // Unlike the register and password forms, recovery starts empty every time, fresh or
        // reused.
        form->ResetFields();
      }
      break;
    case EExplorerLayout::kSearch:
      if (fresh) {
        SearchWindowSlot::Get().DoSearch(L"");
      } else {
        SearchWindowSlot::Get().Refresh();
      }
      break;
    default:
      // Pages that want to know about a second showing implement this interface; the first showing
      // is not reported to them.
      if (auto* page = dynamic_cast<IExplorerPageShownAgain*>(pane); page && !fresh) page->OnShownAgain();
      break;
  }
}

DuiLib::CContainerUI* CGroupExplorerUI::SubjectToolPage() {
  return dynamic_cast<DuiLib::CContainerUI*>(Find(L"subjecttoolcontent"));
}

// Selects the page directly instead of going through SwitchTo, so the title and m_currentCategory
// keep their values.
void CGroupExplorerUI::ShowSubjectToolPage() {
  constexpr int kToolPanelWidth = 300;
  DuiLib::CContainerUI* page = SubjectToolPage();
  if (!page || !m_pTabLayout) return;
  m_pTabLayout->SelectItem(m_pTabLayout->GetItemIndex(page));
  SetPanelWidth(kToolPanelWidth);
  SetTopVisible(true);
}

// Nonzero keepView prepares the login pane without turning to its page: the visible page, title
// and category stay, and only file drops are switched off.
void CGroupExplorerUI::ShowLoginLayout(int keepView) {
  const SExplorerLayout& row = ExplorerLayoutOf(EExplorerLayout::kLogin);
  if (keepView) {
    SetAcceptFiles(false);
  } else {
    SwitchTo(row);
  }
  PaneOf(row);
}

void CGroupExplorerUI::PassPhoneLogin(CByteStream& handover) {
  // Makes sure the pane exists, built if necessary, before the handover is passed to it; the view
  // does not change.
  ShowLoginLayout(1);
  if (auto* login = PaneNamed<CLoginWindowUI>(m_PaintManager, L"loginLayout")) login->OnPhoneLogin(&handover);
}

void CGroupExplorerUI::HideExplorers() {
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  ShowWindow(false, true);
}

int CGroupExplorerUI::CurrentPage() const { return m_pTabLayout ? m_pTabLayout->GetCurSel() : -1; }

bool CGroupExplorerUI::IsPanelVisible() const { return m_hWnd && IsWindowVisible(m_hWnd); }

void CGroupExplorerUI::AccountTimerProc(HWND window, UINT, UINT_PTR timer, DWORD) {
  // A window timer repeats until it is killed. Killing it first makes each of these fire once,
  // even if the work below lets further messages in.
  KillTimer(window, timer);
  CGroupExplorerUI& panel = *GetInstance();
  DuiLib::CPaintManagerUI& manager = panel.m_PaintManager;
  switch (timer) {
    case kRegisteredTimer:
      // The controls are looked up by name at this moment, because the pane may have been removed
      // from its container while the timer ran.
      if (DuiLib::CControlUI* submit = manager.FindControl(L"RegisterBtn")) submit->SetEnabled(true);
      if (DuiLib::CControlUI* tip = manager.FindControl(L"RegisterSuccessTip")) tip->SetVisible(false);
      panel.HidePanel();
      break;
    case kPasswordChangedTimer:
      if (DuiLib::CControlUI* submit = manager.FindControl(L"ChangePasswordBtn")) submit->SetEnabled(true);
      if (DuiLib::CControlUI* tip = manager.FindControl(L"ChangePasswordSuccessTip")) tip->SetVisible(false);
      panel.HidePanel();
      break;
    case kLoginCompletedTimer:
      panel.FinishLogin();
      break;
    default:
      break;
  }
}

// The order matters to the listeners of the final event: by the time it goes out, the saved course
// is restored, the panel's place is laid out again and the statistics know the user.
void CGroupExplorerUI::FinishLogin() {
  if (DuiLib::CControlUI* tip = Find(L"LoginTipLayout")) tip->SetVisible(false);
  if (auto* login = PaneNamed<CLoginWindowUI>(m_PaintManager, L"loginLayout"); login && login->IsSelectionPending()) {
    RestoreSavedSelection(*login);
  }
  // Only a panel still showing page 0 is closed; if the user has moved to another page, it stays
  // open.
  if (CurrentPage() == 0 && IsPanelVisible()) {
    HidePanel();
    LayOutFrameNow();
  }
  CZVCloudUser& session = *GetCloudUserService();
  CStatistics::GetInstance()->SetUserId(static_cast<int32_t>(session.UserId()));
  BroadcastEvent(kLoginAnnouncedEvent, session.loginSource, 0);
}

// The hidden panel's place is the frame's again. The pane asks the frame for
// its new layout by a posted message, which would wait behind the login's
// listeners (they rebuild every row's queries and open the account pop-up):
// meanwhile the place stayed unpainted, black. The frame lays out at once.
void CGroupExplorerUI::LayOutFrameNow() {
  CWnd* frame = AfxGetMainWnd();
  if (!frame || !frame->GetSafeHwnd()) return;
  RECT client{};
  frame->GetClientRect(&client);
  // The client rectangle starts at 0,0, so right and bottom are width and height: 1920 by 1080
  // travels as low word 1920 and high word 1080. SendMessage returns only after the frame has
  // handled it.
  frame->SendMessage(WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

// The course selection the teacher last worked in becomes the program's: the
// chapter tree the pane fetched, the category codes, the course record and
// the chapter.
void CGroupExplorerUI::RestoreSavedSelection(CLoginWindowUI& login) {
  // The fetched tree has to be adopted first, since the chapter is looked up further down in the
  // program's tree.
  AdoptChapterTree(login.TakePendingChapterTree());
  LoadCategoryAndChapterCaches();
  const SSavedSelection& saved = login.SavedSelection();
  if (CCategoryTree* tree = CCategoryTree::Existing()) {
    tree->SetPhaseCode(saved.phaseCode);
    tree->SetGradeCode(saved.gradeCode);
    tree->SetSubjectCode(saved.subjectCode);
    tree->SetEditionCode(saved.editionCode);
    tree->SetSubEditionCode(saved.subEditionCode);
    const std::wstring source = IsVexaSource() ? L"VEXA" : L"K12";
    // Six parts joined by slashes, source first: with codes a, b, c, d and e the record reads
    // "K12/a/b/c/d/e". An empty code leaves an empty part, so the positions hold.
    GetAppSettings()->WriteString(setting::kCourseRecord, source + L"/" + saved.phaseCode + L"/" + saved.gradeCode +
                                                              L"/" + saved.subjectCode + L"/" + saved.editionCode +
                                                              L"/" + saved.subEditionCode);
    GetAppSettings()->WriteString(setting::kGradeText, saved.gradeText);
  }
  CChapterTree* chapters = GetChapterTree();
  CChapterNode* chapter = chapters ? chapters->FindNodeByGuid(saved.chapterGuid) : nullptr;
  // A chapter that is not in the tree ends the restore here: the codes and the course record are
  // already set, while the current chapter stays as it was.
  if (!chapter) return;
  NoviceGuideSlot::Get().StartTask(L"gui_title", 6);
  SetCurrentChapter(saved.chapterGuid, chapter->title, 0);
}

LRESULT CGroupExplorerUI::OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  DuiLib::CControlUI* focused = m_PaintManager.GetFocus();
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    if (auto* school = PaneNamed<CSelectSchoolWindowUI>(m_PaintManager, L"selectSchoolLayout");
        school && school->IsVisible()) {
      // Does not use up the key: the focused edit still gets its turn in OnEnter, and then the
      // base class.
      school->OnEnterKey();
    }
    if (OnEnter(focused)) {
      handled = TRUE;
      return 0;
    }
  }
  if (message == WM_KEYDOWN && wParam == VK_TAB && OnTab(focused)) {
    handled = TRUE;
    return 0;
  }
  return CResourceExplorerUI::OnKeyDown(message, wParam, lParam, handled);
}

namespace {

// Enter in an account edit: the next edit takes the focus, or its button does and runs.
struct SEnterStep {
  const wchar_t* edit;
  const wchar_t* next;
  // False moves the focus only; true also sends the click. From registerusername it takes four
  // presses of Enter to submit: three move through the edits, the fourth clicks RegisterBtn.
  bool runs;
};

const SEnterStep kEnterSteps[] = {
    {L"username", L"password", false},
    {L"password", L"LoginBtn", true},
    {L"registerusername", L"registerpassword", false},
    {L"registerpassword", L"registerconfirmpassword", false},
    {L"registerconfirmpassword", L"checkcode", false},
    {L"checkcode", L"RegisterBtn", true},
    {L"getbackpwdaccount", L"getbackpwdcheckcode", false},
    {L"getbackpwdcheckcode", L"GetBackPwdStep1Btn", true},
    {L"getbackpwdstep2checkcode", L"GetBackPwdStep2Btn", true},
    {L"getbackpwdpassword", L"getbackpwdconfirmpassword", false},
    {L"getbackpwdconfirmpassword", L"GetBackPwdStep3Btn", true},
    {L"oldpassword", L"newpassword", false},
    {L"newpassword", L"newconfirmpassword", false},
    {L"newconfirmpassword", L"ChangePasswordBtn", true},
};

// Tab in an account edit: the pane moves the focus ("tabswitch"), or the recovery edits swap directly.
const wchar_t* const kTabSwitchEdits[] = {L"username",     L"password",    L"registerusername",
                                          L"registerpassword", L"registerconfirmpassword", L"checkcode",
                                          L"getbackpwdstep2checkcode", L"oldpassword", L"newpassword",
                                          L"newconfirmpassword"};
// Each pair is listed in both directions, so Tab goes back and forth between the two edits. Shift
// is not looked at, because with two edits both directions lead to the same one.
const std::pair<const wchar_t*, const wchar_t*> kTabSwaps[] = {
    {L"getbackpwdaccount", L"getbackpwdcheckcode"},
    {L"getbackpwdcheckcode", L"getbackpwdaccount"},
    {L"getbackpwdpassword", L"getbackpwdconfirmpassword"},
    {L"getbackpwdconfirmpassword", L"getbackpwdpassword"},
};

}  // namespace

// True means the key is used up. That holds for a listed edit even when its successor is not
// found, so Enter then does nothing more.
bool CGroupExplorerUI::OnEnter(DuiLib::CControlUI* focused) {
  for (const SEnterStep& step : kEnterSteps) {
    if (!Named(focused, step.edit)) continue;
    DuiLib::CControlUI* next = Find(step.next);
    if (next) next->SetFocus();
    // Sent after the focus has moved, so the button's handler runs with the edit already left.
    if (step.runs && next) m_PaintManager.SendNotify(next, L"click");
    return true;
  }
  DuiLib::CControlUI* search = Find(L"searchBtn");
  if (Named(focused, L"searchEdit") && search) {
    search->SetFocus();
    m_PaintManager.SendNotify(search, L"click");
    return true;
  }
  return false;
}

bool CGroupExplorerUI::OnTab(DuiLib::CControlUI* focused) {
  for (const wchar_t* edit : kTabSwitchEdits) {
    if (!Named(focused, edit)) continue;
    // The notification carries the focused edit as sender, from which its pane can tell where the
    // focus should go next.
    m_PaintManager.SendNotify(focused, L"tabswitch");
    return true;
  }
  for (const auto& [edit, next] : kTabSwaps) {
    if (!Named(focused, edit)) continue;
    if (DuiLib::CControlUI* target = Find(next)) target->SetFocus();
    return true;
  }
  return false;
}
