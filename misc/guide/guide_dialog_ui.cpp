/*
 * Runs the guide's window from creation to self-deletion and turns clicks, timers and posted
 * messages into page changes. Open creates the popup, InitWindow prepares its controls and three
 * tabs, and PrepareShow starts the flow. An animated page change is finished in two halves: the
 * click raises the mask, stores m_navigating and m_reachedChanged and starts the slide, and the
 * slide's end event posts kSlideEnded, upon which the mask goes and the tab bar is rebuilt.
 * m_reachedPages limits how far the next button may go. The offline notice and the full guide
 * share this one window, so showing either hides the other's controls.
 */
#include "misc/guide/guide_dialog_ui.h"

#include <algorithm>

#include "account/client/reply_tickets.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/option_button_controls.h"
#include "app/controls/slider_tab_layout.h"
#include "cloud/current/current_chapter.h"
#include "cloud/download/cloud_download.h"
#include "cloud/tree/chapter_tree.h"
#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_delegate.h"
#include "core/events/event_ids.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/layered_window.h"
#include "platform/win/messages.h"
#include "platform/win/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace {

CGuideDialogUI* g_guide = nullptr;

constexpr DWORD kFailedTipColor = 0xfff24646;
constexpr DWORD kSucceededTipColor = 0xfff88311;
constexpr DWORD kSecondTipColor = 0xffeeeeee;
constexpr UINT kTipMs = 1000;
constexpr DWORD kEnabledNextColor = 0xfffa851b;
constexpr DWORD kDisabledNextColor = 0xffc8c8c8;
constexpr WPARAM kSpaceKey = 0x20;

// Goes through the global rather than a stored pointer, so a tick that is delivered after the
// guide's deletion does nothing.
void GuideTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_guide != nullptr) g_guide->OnGuideTimer(id);
}

}  // namespace

// Creates the guide on first use, without a window. Callers must not delete it, since
// OnFinalMessage does; Existing() is the way to ask without creating.
CGuideDialogUI* CGuideDialogUI::GetInstance() {
  if (g_guide == nullptr) g_guide = new CGuideDialogUI;
  return g_guide;
}

CGuideDialogUI* CGuideDialogUI::Existing() { return g_guide; }

CGuideDialogUI::CGuideDialogUI() {
  CEventBus::GetInstance()->Subscribe(event_id::kTabAnimationFinished,
                                      MakeEventDelegate(this, &CGuideDialogUI::OnSlideFinished));
}

CGuideDialogUI::~CGuideDialogUI() {
  if (g_guide == this) g_guide = nullptr;
  // The delegate has to be built from the same object and method as in the constructor for the bus
  // to find the subscription.
  CEventBus::GetInstance()->Unsubscribe(event_id::kTabAnimationFinished,
                                        MakeEventDelegate(this, &CGuideDialogUI::OnSlideFinished));
  // Once the program has taken the chapter tree the flag is false, and the tree must survive the
  // guide.
  if (m_ownChapters) {
    m_chapters->Clear();
    delete m_chapters;
  }
  // Every request still out goes, not only the last one: a late reply then finds no ticket.
  WithdrawReplyTickets(this);
  for (uint32_t task : m_tasks) ZVCloudCancelDownload(task, nullptr, nullptr);
}

void CGuideDialogUI::Open(HWND frame, int firstStart, const RECT& frameRect, bool reopened) {
  if (GetHWND() != nullptr) {
    // A second call never builds another window. It matters only when a teacher opens a guide that
    // started by itself and is still hidden or shown as the notice; the other arguments are then
    // ignored.
    if (firstStart == 0 && !m_revealed) RevealGuide();
    return;
  }
  // These are stored before Create because InitWindow runs during it and chooses the buttons by
  // m_firstStart.
  m_firstStart = firstStart;
  m_frame = frame;
  m_frameRect = frameRect;
  Create(frame, L"GuideWindow", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
  if (GetHWND() == nullptr) return;
  SetWindowRect(frameRect.left, frameRect.top, frameRect.right, frameRect.bottom);
  // A guide that opened itself gets its size here but is not shown; m_revealed stays false until
  // RevealGuide runs.
  if (firstStart == 0) RevealGuide();
  PrepareShow(reopened);
}

// The frame may have moved or changed its size while the guide waited for the cloud.
void CGuideDialogUI::FollowFrame() {
  RECT frame{};
  // If the frame is gone or cannot be measured, the last known rectangle stays in use.
  if (::IsWindow(m_frame) && ::GetWindowRect(m_frame, &frame)) m_frameRect = frame;
}

// Undoes what ShowOfflineNotice did to the shared window: the backdrop returns, the notice goes,
// and the window grows back from the notice's size to the frame's current one.
void CGuideDialogUI::RevealGuide() {
  m_revealed = true;
  FollowFrame();
  if (auto* notice = Find(L"OfflineNotice")) notice->SetVisible(false);
  if (auto* backdrop = Find(L"GuideBackdrop")) backdrop->SetVisible(true);
  SetWindowRect(m_frameRect.left, m_frameRect.top, m_frameRect.right, m_frameRect.bottom);
  ShowWindow(true, true);
}

// Below the deck rather than over it, and the keyboard stays with the frame.
void CGuideDialogUI::ShowOfflineNotice() {
  if (auto* text = Find<DuiLib::CLabelUI>(L"OfflineText")) text->SetText(DuiLib::CLanguage::GetText(116045));
  if (auto* retry = Find(L"OfflineRetry")) retry->SetEnabled(true);
  if (auto* backdrop = Find(L"GuideBackdrop")) backdrop->SetVisible(false);
  if (auto* notice = Find(L"OfflineNotice")) notice->SetVisible(true);
  FollowFrame();
  // Centred on the frame: edges at 100 and 1380 give (1480 - 460) / 2 = 510. With the frame's
  // bottom at 900 the top is 900 - 60 - 160 = 680; in a frame lower than 220 px it is held at the
  // frame's top edge.
  const int left = (m_frameRect.left + m_frameRect.right - kNoticeWidth) / 2;
  const int top = std::max(m_frameRect.top, m_frameRect.bottom - kNoticeBottomGap - kNoticeHeight);
  ::SetWindowPos(GetHWND(), nullptr, left, top, kNoticeWidth, kNoticeHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(true, false);
}

bool CGuideDialogUI::IsOfflineNoticeShown() const {
  auto* notice = Find(L"OfflineNotice");
  // The control's own flag can be set while the whole window is hidden, so both are asked.
  return notice != nullptr && notice->IsVisible() && ::IsWindowVisible(GetHWND());
}

// The window follows the given rectangle, but the content stays 890 wide and the course area 507
// high. The scroll computation of the course page relies on that fixed height.
void CGuideDialogUI::SetWindowRect(int left, int top, int right, int bottom) {
  if (auto* container = Find(L"mainContainer")) container->SetFixedWidth(kContainerWidth);
  ::SetWindowPos(GetHWND(), nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(GetHWND(), nullptr, FALSE);
  if (auto* course = Find(L"MainCourse")) course->SetFixedHeight(kCourseHeight);
}

// Called for class names met in the skin. Null leaves the name to the builder, so a new custom
// control used in a skin file needs a line here.
DuiLib::CControlUI* CGuideDialogUI::CreateControl(const wchar_t* className) {
  const std::wstring_view name(className);
  if (name == L"GuideGrade") return new CGuideGradeUI;
  if (name == L"GuideChapter") return new CGuideChapterUI;
  if (name == L"SliderTabLayoutUI") return new CSliderTabLayoutUI;
  if (name == L"MainCourseUI") return new CMainCourseUI;
  if (name == L"GifAnim") return new CGifAnimUI;
  if (name == L"LabelMultiUI") return new CLabelMultiUI;
  return nullptr;
}

void CGuideDialogUI::InitWindow() {
  // The guide covers the frame; the frame shows dimmed through its backdrop where the display blends.
  orva::win::SetSeeThroughWhereBlended(GetHWND());
  m_switch = Find<CSliderTabLayoutUI>(L"GuideSwitch");
  if (auto* course = Find<CMainCourseUI>(L"MainCourse")) course->SetGuide(this);
  const bool firstStart = m_firstStart != 0;
  if (auto* later = Find(L"LaterOn")) later->SetVisible(firstStart);
  if (auto* close = Find(L"BtnClose")) close->SetVisible(!firstStart);
  if (auto* next = Find(L"NextStep")) next->SetVisible(true);
  EnableNextStep(false);
  // The index passed to PlaceTab is the count before the push, so the tabs get 0, 1 and 2. The
  // looks are applied after the loop, when all three entries exist.
  for (int id : {116006, 116007, 116008}) {
    const STab tab = AddTab(DuiLib::CLanguage::GetText(id).GetData());
    PlaceTab(tab, static_cast<int>(m_tabs.size()), 3);
    m_tabs.push_back(tab);
  }
  ApplyTabLook(0, ETabLook::kCurrent);
  ApplyTabLook(1, ETabLook::kUnreached);
  ApplyTabLook(2, ETabLook::kUnreached);
}

void CGuideDialogUI::EnableNextStep(bool enabled) {
  auto* next = Find(L"NextStep");
  if (next == nullptr) return;
  next->SetEnabled(enabled);
  next->SetBkColor(enabled ? kEnabledNextColor : kDisabledNextColor);
}

int CGuideDialogUI::CurrentPage() const { return m_switch ? m_switch->GetCurSel() : 0; }

bool CGuideDialogUI::IsLoading() const {
  auto* loading = Find(L"GifLoadingLayout");
  return loading != nullptr && loading->IsVisible();
}

void CGuideDialogUI::ShowLoading() {
  if (auto* layout = Find(L"GifLoadingLayout")) layout->SetVisible(true);
  if (auto* gif = Find<CGifAnimUI>(L"GifLoading")) gif->PlayGif();
}

void CGuideDialogUI::HideLoading() {
  if (auto* gif = Find<CGifAnimUI>(L"GifLoading")) {
    gif->StopGif();
    gif->Invalidate();
  }
  if (auto* layout = Find(L"GifLoadingLayout")) layout->SetVisible(false);
}

void CGuideDialogUI::StartTimer(UINT_PTR id, UINT ms) {
  if (GetHWND() != nullptr) ::SetTimer(GetHWND(), id, ms, &GuideTimerProc);
}

void CGuideDialogUI::StopTimer(UINT_PTR id) {
  if (GetHWND() != nullptr) ::KillTimer(GetHWND(), id);
}

// The outcome also decides what follows when the tip times out: the failure timer merely hides it,
// while the success timer moves the guide on to the next page.
void CGuideDialogUI::ShowResultTip(const std::wstring& text, bool failed, const std::wstring& secondText) {
  auto* first = Find<DuiLib::CLabelUI>(L"completeTipText");
  auto* second = Find<DuiLib::CLabelUI>(L"completeTipText1");
  if (first != nullptr) {
    first->SetText(text.c_str());
    first->SetBkImage(failed ? L"file='Guide\\icon_fail.png' dest='138,20,182,64'"
                             : L"file='Guide\\icon_congratulation.png' dest='138,20,182,64'");
    first->SetTextColor(failed ? kFailedTipColor : kSucceededTipColor);
  }
  if (second != nullptr) {
    second->SetText(secondText.c_str());
    if (!failed) {
      second->SetTextPadding({0, 80, 0, 0});
      second->SetTextColor(kSecondTipColor);
    }
  }
  StartTimer(failed ? kFailTipTimer : kChaptersTipTimer, kTipMs);
  if (auto* tip = Find(L"completeTip")) tip->SetVisible(true);
}

void CGuideDialogUI::OnGuideTimer(UINT_PTR id) {
  // The scroll timer is handled first because it repeats until ScrollCoursePage stops it. The
  // others are one-shot and are stopped before they act.
  if (id == kScrollTimer) {
    ScrollCoursePage();
    return;
  }
  StopTimer(id);
  if (auto* tip = Find(L"completeTip")) tip->SetVisible(false);
  if (id == kChaptersTipTimer) {
    const int page = CurrentPage();
    // Success on page 0 makes two pages reachable and slides to page 1. The count is raised first,
    // so it is already right when the slide's end rebuilds the tab bar.
    m_reachedPages = page + 2;
    StartGuide(3);
    Slide(page + 1, false, true);
  } else if (id == kCompletedTimer) {
    Close();
  }
}

LRESULT CGuideDialogUI::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the guide's own buttons and its completion close it.
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == kSpaceKey)) return 0;
  // The system uses the low four bits of the command itself, so they are masked off before
  // comparing. The guide's close buttons are not affected, as they post WM_CLOSE or call Close
  // directly.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) return 0;
  // The keyboard goes back to the frame with the guide, as a teacher expects of a window put away.
  if (message == WM_DESTROY && ::GetFocus() == GetHWND() && ::IsWindow(m_frame)) ::SetFocus(m_frame);
  if (message == kSubjectLevelArrived) {
    OnSubjectLevelArrived();
    return 0;
  }
  if (message == kGradeLevelArrived) {
    OnGradeLevelArrived();
    return 0;
  }
  if (message == kSlideEnded) {
    if (auto* mask = Find(L"chapterMask")) mask->SetVisible(false);
    RebuildTabBar();
    return 0;
  }
  return WindowNoviceGuideImpl::HandleMessage(message, wParam, lParam);
}

bool CGuideDialogUI::OnSlideFinished(SEventRecord*) {
  // Only posts, so the tab bar is rebuilt from the message loop and not in the middle of the
  // event's delivery.
  if (GetHWND() != nullptr) ::PostMessage(GetHWND(), kSlideEnded, 0, 0);
  return true;
}

void CGuideDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  DuiLib::CControlUI* sender = msg.pSender;
  if (sender == nullptr) return;
  if (msg.sType == L"selectchanged") {
    return;
  }
  if (msg.sType != L"click") return;
  const std::wstring name = sender->GetName().GetData();
  // Course and chapter options are recognised by class before any name is compared. Course options
  // all share one name and carry a tree node in their tag.
  if (auto* option = dynamic_cast<CAutoResizeOptionUI*>(sender)) {
    OnCourseOptionClick(option);
  } else if (auto* chapter = dynamic_cast<CAutoHideOptionUI*>(sender)) {
    OnChapterClick(chapter);
  } else if (name == L"DefaultSetting") {
    OnDefaultSettingClick(dynamic_cast<DuiLib::COptionUI*>(sender));
  } else if (name == L"onCreate") {
    OnCreateClick(sender);
  } else if (name == L"subPreBtn" || name == L"subNextBtn") {
    OnChapterPagerClick(dynamic_cast<DuiLib::CButtonUI*>(sender));
  } else if (name == L"InitRetry" || name == L"OfflineRetry") {
    RetryRootReading(name == L"OfflineRetry");
  } else if (name == L"OfflineLater") {
    Close();
  } else if (name == L"BtnClose" || name == L"LaterOn") {
    ::PostMessage(GetHWND(), WM_CLOSE, 0, 0);
  } else if (name == L"GuideTopClose" || name == L"GuideTopCloseLater") {
    Close();
  } else if (name == L"preStep") {
    if (CurrentPage() == 0) return;
    StartGuide(2);
    StartGuide(3);
    if (auto* mask = Find(L"chapterMask")) mask->SetVisible(true);
    m_navigating = true;
    m_reachedChanged = false;
    if (m_switch) m_switch->SelectItemAnimated(CurrentPage() - 1, true, true);
  } else if (name == L"NextStep") {
    // With two pages reached, page 0 may go on (1 < 2), but page 1 may not (2 >= 2).
    if (CurrentPage() + 1 >= m_reachedPages) return;
    StartGuide(3);
    Slide(CurrentPage() + 1, true, false);
  } else if (name == L"confirmBtn") {
    m_reachedPages = 2;
    StartGuide(3);
    Slide(1, false, true);
  } else if (sender->GetTag() == reinterpret_cast<UINT_PTR>(this)) {
    OnTabClick(sender);
  }
}

// The mask lies over the pages until the slide's end event hides it and lays the tab bar out.
void CGuideDialogUI::Slide(int page, bool navigating, bool reachedChanged) {
  if (auto* mask = Find(L"chapterMask")) mask->SetVisible(true);
  m_navigating = navigating;
  m_reachedChanged = reachedChanged;
  if (m_switch) m_switch->SelectItemAnimated(page, true, true);
}

// Used where the page may change without a slide. Then no mask is raised, and the tab bar is
// rebuilt here at once instead of at the slide's end.
void CGuideDialogUI::GoToPage(int page, bool navigating, bool reachedChanged, bool animate) {
  StartGuide(3);
  if (animate) {
    if (auto* mask = Find(L"chapterMask")) mask->SetVisible(true);
  }
  m_navigating = navigating;
  m_reachedChanged = reachedChanged;
  if (m_switch) m_switch->SelectItemAnimated(page, animate, true);
  // Sets the count rather than only raising it: going to page 1 this way leaves two pages
  // reachable, even if there were three. It has to precede the rebuild below.
  if (reachedChanged) m_reachedPages = page + 1;
  if (!animate) RebuildTabBar();
}

void CGuideDialogUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  ReportGuidedWindowGone();
  // Must stay last, since no member may be touched after it. The destructor then clears the
  // global, withdraws the tickets and cancels the downloads.
  delete this;
}
