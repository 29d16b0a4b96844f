/*
 * Runs the blackboard window over the slide show: pages of strokes and template backgrounds, the
 * teacher's buttons, and the pushes that keep the phones in step. Each page pairs a background
 * view with a stroke view inside the sliding tab container; indexes there start at 0, while page
 * numbers shown or pushed start at 1. OpenBlackBoard creates the window and loads the saved pages,
 * and closing saves them before the window goes, which also deletes the board. A phone's command
 * changes the page at once, a click slides to it and pushes when the slide ends.
 */
#include "classroom/blackboard/black_boarder_ui.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "account/login/skin_control.h"
#include "app/controls/message_box.h"
#include "app/controls/slider_tab_layout.h"
#include "classroom/blackboard/blackboard_file.h"
#include "classroom/blackboard/board_page_shapes.h"
#include "classroom/blackboard/template_item_ui.h"
#include "classroom/ink/page_container_ui.h"
#include "classroom/ink/phone_stroke.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/dui/rect_math.h"
#include "platform/gfx/color.h"
#include "platform/win/debug_output.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

// Filled by GetInstance and cleared by the destructor. After a close the next GetInstance makes a
// new board, which gets its pages back from the file.
CBlackBoarderUI* g_board = nullptr;

constexpr WPARAM kEscape = 0x1B;
constexpr UINT kRemoveAnswer = 50;
constexpr int kTemplateListGap = 12;

void DebugLine(const wchar_t* format, ...) {
  wchar_t line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vswprintf(line, std::size(line), format, arguments);
  va_end(arguments);
  OutputDebugStringW((std::wstring(line) + L"\n").c_str());
}

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// The casts to short keep the sign: a low word of 0xFFFF becomes x = -1, not 65535.
POINT PointOf(LPARAM lParam) { return POINT{short(lParam & 0xFFFF), short((lParam >> 16) & 0xFFFF)}; }

std::wstring Decimal(int value) { return std::to_wstring(value); }

// The right and bottom edges lie outside: a control from 0 to 100 contains 99 but not 100. A
// hidden or missing control contains no point.
bool Inside(const DuiLib::CControlUI* control, POINT point) {
  if (control == nullptr || !control->IsVisible()) return false;
  const RECT& rc = control->GetPos();
  return point.x >= rc.left && point.x < rc.right && point.y >= rc.top && point.y < rc.bottom;
}

bool Named(const DuiLib::CControlUI* control, std::initializer_list<std::wstring_view> names) {
  if (control == nullptr) return false;
  const std::wstring name = control->GetName().GetData();
  return std::ranges::find(names, std::wstring_view(name)) != names.end();
}

}  // namespace

CBlackBoarderUI* CBlackBoarderUI::GetInstance() {
  if (g_board == nullptr) g_board = new CBlackBoarderUI();
  return g_board;
}

CBlackBoarderUI* CBlackBoarderUI::Existing() { return g_board; }

CBlackBoarderUI::~CBlackBoarderUI() {
  if (g_board == this) g_board = nullptr;
}

// The window's last message ends the object's life, so a board must be created with new and not
// used once its window is destroyed.
void CBlackBoarderUI::OnFinalMessage(HWND) { delete this; }

// Marks the shared pusher with the phone user whose command is running, or with 0 outside a
// command. The mark stays in m_pusher, so fetch the pusher through this method or PusherToAll for
// each push instead of relying on the mark left by an earlier one.
CToolPusher& CBlackBoarderUI::Pusher() {
  m_pusher.SteeredBy(m_bPhoneCommand ? m_nPhoneUser : 0);
  return m_pusher;
}

// For the current page's background and strokes, which go out under user 0 even while a phone's
// command is running.
CToolPusher& CBlackBoarderUI::PusherToAll() {
  m_pusher.SteeredBy(0);
  return m_pusher;
}

// ---- the window ----

void CBlackBoarderUI::OpenBlackBoard() {
  // A board that is already open keeps its pages and is only fitted to the monitor again; the
  // opened state is pushed in both cases.
  if (GetHWND() != nullptr && IsWindow(GetHWND())) {
    FitToMonitor();
  } else {
    Create(g_hSlideShowWnd.load(), L"", WS_POPUP | WS_VISIBLE, 0);
    // Must come before the file is loaded, because parsing the pages takes the window size that is
    // set here.
    FitToMonitor();
    LoadBlackBoardFile();
    // The board keeps at least one page from here on: a missing, unreadable or empty file leaves
    // none, and the last page removed is replaced as well.
    if (PageCount() == 0) AddEmptyPage();
    UpdatePageLabels();
    UpdatePageButtons();
    m_bOpened = true;
    BroadcastEvent(event_id::kScreenToolState, 0, 0);
    BroadcastEvent(event_id::kPencilView, 0, 0);
    // With false this only fills the list from the catalogue. PushPageInfoMode needs the ids filed
    // there to name the template of a page.
    ShowTemplateList(false);
  }
  Pusher().SendBare(kPushBlackBoard, kBlackBoardOpened);
}

// Must run while the window still stands, because saving reads the strokes out of the page
// controls.
void CBlackBoarderUI::SaveAndStopPushing() {
  Pusher().SendBare(kPushBlackBoard, kBlackBoardClosed);
  SaveBlackBoardFile();
  m_bOpened = false;
}

void CBlackBoarderUI::CloseBlackBoard() {
  if (GetHWND() == nullptr) return;
  SaveAndStopPushing();
  Close(1);
  BroadcastEvent(event_id::kScreenToolState, 1, 0);
}

void CBlackBoarderUI::DestroyBlackBoard() {
  HWND window = GetHWND();
  if (window == nullptr) return;
  SaveAndStopPushing();
  // Destroys the window before it returns, and the board is deleted with it, so no member may be
  // touched after this line.
  DestroyWindow(window);
}

void CBlackBoarderUI::FitToMonitor() {
  // The show's monitor decides, not the board's own, so the board follows a show that moved to
  // another screen. Without a show window the board's own monitor is taken, and the nearest one if
  // the window lies on none.
  HWND show = g_hSlideShowWnd.load();
  MONITORINFO info;
  info.cbSize = sizeof(info);
  GetMonitorInfo(MonitorFromWindow(show != nullptr ? show : GetHWND(), MONITOR_DEFAULTTONEAREST), &info);
  // The full monitor area, taskbar included. A second screen from 1920 to 3840 gives a width of
  // 1920, placed at left 1920.
  const RECT& monitor = info.rcMonitor;
  m_nWindowWidth = monitor.right - monitor.left;
  m_nWindowHeight = monitor.bottom - monitor.top;
  if (GetHWND() != nullptr) {
    SetWindowPos(GetHWND(), nullptr, monitor.left, monitor.top, m_nWindowWidth, m_nWindowHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CBlackBoarderUI::InitWindow() {
  m_bPhoneCommand = false;
  m_nPhoneUser = 0;
  // An empty rectangle differs from any real size, so the first layout always gets past the
  // comparison in OnPageSizeChange.
  m_rcCanvas = RECT{};
  m_sTemplateFolder = TemplateCatalogueFolder();
  // This control is used without a test further down and so has to exist. The ones looked up with
  // FindControl may be missing from a skin, which is why their users test for null.
  m_pTabPageContainer =
      &account_login::RequireControl<CSliderTabLayoutUI>(m_PaintManager, nullptr, L"tabPageContainer", L"SliderTabLayoutUI");
  m_pLblPageTotalCount = m_PaintManager.FindControl(L"lblPageTotalCount");
  m_pLblPageCurrentIndex = m_PaintManager.FindControl(L"lblPageCurrentIndex");
  m_pBtnPagePrevious = m_PaintManager.FindControl(L"btnPagePrevious");
  m_pBtnPageNext = m_PaintManager.FindControl(L"btnPageNext");
  m_pLayoutBG = m_PaintManager.FindControl(L"layoutBG");
  m_pTemplateList = static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"template_list"));
  m_pLayTemplate = m_PaintManager.FindControl(L"lay_template");
  m_pLayTemplateList = m_PaintManager.FindControl(L"lay_template_list");
  m_pBtnPageRemove = m_PaintManager.FindControl(L"btnPageRemove");
  m_pBtnPageAppend = m_PaintManager.FindControl(L"btnPageAppend");
  m_pBtnInsertTemplate = m_PaintManager.FindControl(L"btn_insert_template");
  m_pBtnClose = m_PaintManager.FindControl(L"btnClose");
  // The skin's size is noted before PlaceTemplateList first moves the list, so a narrow canvas
  // shrinks only the placed rectangle and not the size that later placements start from.
  if (m_pLayTemplate) m_templateListSize = SIZE{m_pLayTemplate->GetFixedWidth(), m_pLayTemplate->GetFixedHeight()};
  m_pTabPageContainer->OnSize += DuiLib::MakeDelegate(this, &CBlackBoarderUI::OnPageSizeChange);
  m_pTabPageContainer->OnSlideStart += DuiLib::MakeDelegate(this, &CBlackBoarderUI::OnSlideBegin);
  m_pTabPageContainer->OnSlideEnd += DuiLib::MakeDelegate(this, &CBlackBoarderUI::OnSlideEnd);
}

DuiLib::CControlUI* CBlackBoarderUI::CreateControl(const wchar_t* className) {
  const std::wstring_view name = className;
  if (name == CTemplateItemUI::kClassName) return new CTemplateItemUI();
  if (name == L"SliderTabLayout") return new CSliderTabLayoutUI();
  return nullptr;
}

LRESULT CBlackBoarderUI::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = wParam == kEscape;
  if (handled) CloseBlackBoard();
  return 0;
}

LRESULT CBlackBoarderUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  // Windows uses the low four bits itself, so they are masked off: 0xF063 still matches SC_CLOSE,
  // which is 0xF060. Handling the message here makes sure the pages are saved on this way out too.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    CloseBlackBoard();
    handled = TRUE;
  } else if (message == WM_LBUTTONDOWN && StartsDrag(PointOf(lParam))) {
    // A press reported on the caption makes Windows run its own window move, so the board needs no
    // dragging code.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
    handled = TRUE;
  }
  return 0;
}

// The frame round the pages moves the board, and so does the bottom bar
// wherever no working button lies.
bool CBlackBoarderUI::StartsDrag(POINT point) const {
  for (const wchar_t* edge : {L"top_htcaption", L"left_htcaption", L"right_htcaption"}) {
    if (Inside(m_PaintManager.FindControl(edge), point)) return true;
  }
  DuiLib::CControlUI* bottom = m_PaintManager.FindControl(L"bottom_htcaption");
  if (!Inside(bottom, point)) return false;
  DuiLib::CControlUI* hit = m_PaintManager.FindControl(point);
  return hit == nullptr || hit == bottom || !hit->IsEnabled() || !hit->IsMouseEnabled();
}

void CBlackBoarderUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;

  const std::wstring name = msg.pSender->GetName().GetData();
  const bool click = msg.sType == L"click";
  // Only losses of focus inside the template list matter. The handler then looks at where the
  // focus is before it hides anything.
  const bool killFocus = msg.sType == L"killfocus" &&
                         Named(msg.pSender, {L"lay_template_list", L"pre_template", L"template_list", L"next_template",
                                             L"template_item"});
  const bool handledClick =
      click && Named(msg.pSender, {L"btnPageAppend", L"btnPageRemove", L"btnPagePrevious", L"btnPageNext", L"btnClose",
                                   L"btn_insert_template", L"template_item", L"pre_template", L"next_template"});
  if (!handledClick && !killFocus) return;
  OutputDebugStringW((msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\n").c_str());
  if (killFocus) {
    OnTemplateListKillFocus();
  } else if (name == L"btnPageAppend") {
    AppendPage();
  } else if (name == L"btnPageRemove") {
    ConfirmRemovePage();
  } else if (name == L"btnPagePrevious") {
    PreviousPage();
  } else if (name == L"btnPageNext") {
    NextPage();
  } else if (name == L"btnClose") {
    CloseBlackBoard();
  } else if (name == L"btn_insert_template") {
    ShowTemplateList(true);
  } else if (name == L"template_item") {
    // The clicked control carries its template item as a pointer in its tag, and 0 means it has
    // none. The list is hidden in either case.
    if (msg.pSender->GetTag() != 0) SelectTemplateItemByPtr(reinterpret_cast<CTemplateItemUI*>(msg.pSender->GetTag()));
    HideTemplateList();
  } else if (m_pTemplateList != nullptr) {
    // Only pre_template and next_template are left here, because the filter above let no other
    // names through.
    ScrollTemplates(name == L"pre_template" ? -1 : 1);
  }
}

// ---- pages ----

int CBlackBoarderUI::PageCount() const { return m_pTabPageContainer ? m_pTabPageContainer->GetCount() : 0; }

// Gives -1 without pages. PageAt turns that into null, and the labels and pushes, which add 1,
// turn it into page 0.
int CBlackBoarderUI::CurrentIndex() const {
  return m_pTabPageContainer && PageCount() > 0 ? m_pTabPageContainer->GetCurSel() : -1;
}

// Any index may be passed, also -1; outside the range the result is null. The cast holds because
// the pages added here all come from CreatePage.
CPageContainerUI* CBlackBoarderUI::PageAt(int index) const {
  if (!m_pTabPageContainer || index < 0 || index >= PageCount()) return nullptr;
  return static_cast<CPageContainerUI*>(m_pTabPageContainer->GetItemAt(index));
}

// The cast relies on CreatePage, which stores a view of this type in m_pPanelView; BackgroundAt
// relies on it in the same way.
CBlackboardPanelViewUI* CBlackBoarderUI::ViewAt(int index) const {
  CPageContainerUI* page = PageAt(index);
  return page ? static_cast<CBlackboardPanelViewUI*>(page->m_pPanelView) : nullptr;
}

CBackgroundViewUI* CBlackBoarderUI::BackgroundAt(int index) const {
  CPageContainerUI* page = PageAt(index);
  return page ? static_cast<CBackgroundViewUI*>(page->m_pBackgroundView) : nullptr;
}

// A new page takes over the board's present pen colour, width and mode, so it draws like the pages
// that were there before. The caller must add it to the container, which then holds it.
CPageContainerUI* CBlackBoarderUI::CreatePage() const {
  auto* page = new CPageContainerUI();
  auto* background = new CBackgroundViewUI();
  auto* view = new CBlackboardPanelViewUI();
  view->m_bUseReferenceColors = true;
  view->m_dwPenColor = m_dwPenColor;
  view->m_nPenWidth = m_nPenWidth;
  view->ApplyMode(m_nMode);
  page->Add(background);
  page->Add(view);
  page->m_pBackgroundView = background;
  page->m_pPanelView = view;
  return page;
}

// The new page goes to the end and is shown without a slide.
void CBlackBoarderUI::AddEmptyPage() {
  m_pTabPageContainer->Add(CreatePage());
  SelectPage(PageCount() - 1);
}

void CBlackBoarderUI::SelectPage(int index) {
  // A slide still running holds the pages it moves: end it before the pages change.
  if (m_pTabPageContainer->IsSliding()) m_pTabPageContainer->FinishSlide();
  m_pTabPageContainer->SelectItemAnimated(index, false, true);
}

// Leaves one empty page, not none, so the code that expects a current page goes on working.
void CBlackBoarderUI::ResetPages() {
  if (!m_pTabPageContainer) return;
  if (m_pTabPageContainer->IsSliding()) m_pTabPageContainer->FinishSlide();
  m_pTabPageContainer->RemoveAll();
  AddEmptyPage();
  UpdatePageLabels();
  UpdatePageButtons();
}

void CBlackBoarderUI::AppendPage() {
  if (!m_pTabPageContainer) return;
  // Phones may append past the buttons' limit, but not without end: a page file without bound.
  if (PageCount() >= kPageLimit) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Blackboard append refused: %d pages already", PageCount());
    // Pushes the unchanged page and count, so that a phone whose append was refused still sees how
    // the board stands.
    PushPageInfo();
    return;
  }
  if (m_pTabPageContainer->IsSliding()) m_pTabPageContainer->FinishSlide();
  const int current = CurrentIndex();
  // The new page goes right behind the current one: with index 1 of three pages it lands at index
  // 2 and is pushed as page 3. On a board without pages it becomes index 0.
  const int at = current < 0 ? PageCount() : current + 1;
  m_pTabPageContainer->AddAt(CreatePage(), at);
  Pusher().PushBlackBoardState(at + 1);
  GoToPage(at, false);
}

void CBlackBoarderUI::RemovePage() {
  const int current = CurrentIndex();
  if (current < 0) return;
  if (m_pTabPageContainer->IsSliding()) m_pTabPageContainer->FinishSlide();
  m_pTabPageContainer->RemoveAt(current);
  if (PageCount() == 0) {
    AddEmptyPage();
  } else {
    // The page that followed has moved into the removed index and is shown; after the last one the
    // board steps back. Removing index 0 of 3 stays at 0, removing index 2 of 3 gives min(2, 1) =
    // 1.
    SelectPage(std::min(current, PageCount() - 1));
  }
  UpdatePageLabels();
  UpdatePageButtons();
  HideTemplateList();
  // The number the removed page had, taken before the removal. The two pushes after it describe
  // the page now shown.
  Pusher().PushBlackBoardPage(current + 1);
  PushPageInfoMode();
  PushPageData();
}

void CBlackBoarderUI::ConfirmRemovePage() {
  const int current = CurrentIndex();
  if (current < 0) return;
  // A page without shapes goes without a question, except the first, which stays. A template
  // background is not counted, so a page that has only a template is treated as empty.
  if (ViewAt(current)->ShapeCount() == 0) {
    if (current != 0) RemovePage();
    return;
  }
  const UINT answer = ShowMessageBox(GetHWND(), Text(10004).c_str(), Text(121005).c_str(), Text(127011).c_str(), 4, 2,
                                     false);
  // The box runs a loop of its own, in which the board may have closed.
  if (g_board != this || answer != kRemoveAnswer) return;
  RemovePage();
}

void CBlackBoarderUI::NextPage() { StepPage(1); }

void CBlackBoarderUI::PreviousPage() { StepPage(-1); }

void CBlackBoarderUI::StepPage(int by) {
  const int current = CurrentIndex();
  const int to = current + by;
  // The range is tested here and not left to the disabled buttons, so a step past either end does
  // nothing whoever asks for it.
  if (current < 0 || to < 0 || to >= PageCount()) return;
  UpdatePageButtons();
  GoToPage(to, true);
}

// A phone's command moves at once and tells the phones; the teacher's click
// slides, and the slide's end tells them.
void CBlackBoarderUI::GoToPage(int index, bool horizontal) {
  if (m_bPhoneCommand) {
    HideTemplateList();
    SelectPage(index);
    PushPageInfoMode();
    PushPageData();
    UpdatePageButtons();
  } else {
    m_pTabPageContainer->SelectItemAnimated(index, true, horizontal);
  }
  UpdatePageLabels();
}

void CBlackBoarderUI::ClearPanel() {
  CBlackboardPanelViewUI* view = ViewAt(CurrentIndex());
  if (!view) return;
  // Only the shapes go; the page keeps its template background.
  view->ClearShapes();
  Pusher().SendBare(kPushBlackBoard, kBlackBoardCleared);
}

void CBlackBoarderUI::UpdatePageLabels() {
  if (m_pLblPageCurrentIndex) m_pLblPageCurrentIndex->SetText(Decimal(CurrentIndex() + 1).c_str());
  if (m_pLblPageTotalCount) m_pLblPageTotalCount->SetText(Decimal(PageCount()).c_str());
}

void CBlackBoarderUI::UpdatePageButtons() {
  const int count = PageCount();
  const int current = CurrentIndex();
  // This limit holds for the button alone; AppendPage tests kPageLimit for itself.
  if (m_pBtnPageAppend) m_pBtnPageAppend->SetEnabled(count < kButtonPageLimit);
  // With a single page current is 0 and count - 1 is 0, so neither previous nor next is enabled.
  if (m_pBtnPagePrevious) m_pBtnPagePrevious->SetEnabled(current > 0);
  if (m_pBtnPageNext) m_pBtnPageNext->SetEnabled(current < count - 1);
}

// The notice carries the incoming page in wParam and the outgoing one in lParam. During the slide
// only the outgoing page shows its frame, if it has one, and the page buttons are off so that no
// click changes the pages while they move.
bool CBlackBoarderUI::OnSlideBegin(void* param) {
  const auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
  if (CPageContainerUI* incoming = PageAt(int(notice->wParam)); incoming && incoming->m_pFrame) {
    incoming->m_pFrame->SetVisible(false);
  }
  if (CPageContainerUI* outgoing = PageAt(int(notice->lParam)); outgoing && outgoing->m_pFrame) {
    outgoing->m_pFrame->SetVisible(true);
  }
  for (DuiLib::CControlUI* button :
       {m_pBtnPageRemove, m_pBtnPageAppend, m_pBtnInsertTemplate, m_pBtnPageNext, m_pBtnPagePrevious}) {
    if (button) button->SetEnabled(false);
  }
  return true;
}

bool CBlackBoarderUI::OnSlideEnd(void* param) {
  const auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
  if (CPageContainerUI* outgoing = PageAt(int(notice->lParam)); outgoing && outgoing->m_pFrame) {
    outgoing->m_pFrame->SetVisible(false);
  }
  for (DuiLib::CControlUI* button : {m_pBtnPageRemove, m_pBtnPageAppend, m_pBtnInsertTemplate}) {
    if (button) button->SetEnabled(true);
  }
  // Has to follow the loop, which enables the append button without looking at the page limit. It
  // also sets the previous and next buttons, which the loop leaves alone.
  UpdatePageButtons();
  // For a change made by a click this is where the phones get the new page; GoToPage pushes
  // nothing when it slides.
  PushPageInfoMode();
  PushPageData();
  return true;
}

bool CBlackBoarderUI::OnPageSizeChange(void*) {
  const RECT pos = m_pTabPageContainer->GetPos();
  // A layout without width or height is ignored, and the last real canvas stays in force.
  if (pos.right == pos.left || pos.bottom == pos.top) return true;
  if (pos.left == m_rcCanvas.left && pos.top == m_rcCanvas.top && pos.right == m_rcCanvas.right &&
      pos.bottom == m_rcCanvas.bottom) {
    DebugLine(L"CBlackBoarderUI::OnPageSizeChange, size equal, rect(%d, %d, %d, %d)", pos.left, pos.top, pos.right,
              pos.bottom);
    return true;
  }
  // Stored before the calls below, which all read the canvas from m_rcCanvas.
  m_rcCanvas = pos;
  DebugLine(L"OnPageSizeChange, rcCanvas(%d, %d, %d, %d)", pos.left, pos.top, pos.right, pos.bottom);
  PlaceTemplateList();
  PushPageInfo();
  PushPageData();
  return true;
}

// ---- pen ----

void CBlackBoarderUI::SetPenColor(uint32_t toolColor) {
  if (!m_pTabPageContainer) return;
  m_dwPenColor = orva::gfx::InkColorFromToolColor(toolColor);
  // Choosing a colour also switches all pages to the pen, whatever mode was set before.
  m_nMode = kPanelPen;
  ApplyDrawMode();
  // Each view holds its own copy of the pen, so the pages not shown must be told as well.
  for (int i = 0; i < PageCount(); ++i) ViewAt(i)->m_dwPenColor = m_dwPenColor;
}

// Unlike a new colour, a new width leaves the drawing mode alone.
void CBlackBoarderUI::SetPenWidth(int width) {
  m_nPenWidth = width;
  for (int i = 0; i < PageCount(); ++i) ViewAt(i)->m_nPenWidth = width;
}

void CBlackBoarderUI::ApplyDrawMode() {
  for (int i = 0; i < PageCount(); ++i) ViewAt(i)->ApplyMode(m_nMode);
}

ShapeHandle CBlackBoarderUI::AddShapeToCurrentPage(std::unique_ptr<IShape> shape) {
  CBlackboardPanelViewUI* view = ViewAt(CurrentIndex());
  // Without a current page the shape is destroyed on return and the caller gets an empty handle.
  return view ? view->AddShape(std::move(shape)) : ShapeHandle{};
}

// The stroke is looked up on the page that is current now, not on the one where it was begun.
// False means there is no page or the view did not take the point.
bool CBlackBoarderUI::AppendPointToCurrentPage(ShapeHandle stroke, int x, int y) {
  CBlackboardPanelViewUI* view = ViewAt(CurrentIndex());
  return view && view->AppendPoint(stroke, x, y);
}

POINT CBlackBoarderUI::CanvasPointFromNormalized(float fx, float fy) const {
  // Scales a fraction to the canvas and adds its offset: with a canvas from 100 to 1100, an fx of
  // 0.25 gives 1000 * 0.25 + 100 = 350. Decimals are cut off, and fractions outside 0 to 1 give
  // points off the canvas.
  return POINT{LONG(float(m_rcCanvas.right - m_rcCanvas.left) * fx + float(m_rcCanvas.left)),
               LONG(float(m_rcCanvas.bottom - m_rcCanvas.top) * fy + float(m_rcCanvas.top))};
}

// ---- templates ----

void CBlackBoarderUI::ShowTemplateList(bool show) {
  if (!m_pTemplateList) return;
  // The catalogue is read only while the list is empty. If it yields nothing the list stays
  // hidden, and the next call tries again.
  if (m_pTemplateList->GetCount() == 0) {
    for (const STemplateEntry& entry : ReadTemplateCatalogue(m_sTemplateFolder + L"template.txt")) AddTemplateItem(entry);
  }
  if (!show || m_pTemplateList->GetCount() == 0) return;
  PlaceTemplateList();
  if (m_pLayTemplate) m_pLayTemplate->SetVisible(true);
  // The list needs the focus, because losing it is what later makes Notify hide the list.
  if (m_pLayTemplateList) m_pLayTemplateList->SetFocus();
}

void CBlackBoarderUI::HideTemplateList() {
  if (m_pLayTemplate) m_pLayTemplate->SetVisible(false);
}

// The list floats over the bottom of the canvas at the skin's size, its right
// edge over the close button's: clear of the middle of the bottom edge, where
// the show's page pill and thumbnails lie over the board.
void CBlackBoarderUI::PlaceTemplateList() {
  if (!m_pLayTemplate) return;
  const int width = std::min<int>(m_templateListSize.cx, m_rcCanvas.right - m_rcCanvas.left);
  const LONG closeRight = m_pBtnClose ? m_pBtnClose->GetPos().right : 0;
  // With a canvas from 0 to 1000, a width of 600 and a close button ending at 990, the list spans
  // 390 to 990. A close button ending at 500 would push the list out over the left edge, so the
  // canvas edge at 1000 is used instead.
  const int right = closeRight > m_rcCanvas.left + width && closeRight <= m_rcCanvas.right ? closeRight : m_rcCanvas.right;
  const int bottom = m_rcCanvas.bottom - kTemplateListGap;
  m_pLayTemplate->SetFloatPos(RECT{right - width, bottom - m_templateListSize.cy, right, bottom});
  m_pLayTemplate->NeedParentUpdate();
}

void CBlackBoarderUI::AddTemplateItem(const STemplateEntry& entry) {
  CTemplateItemUI* item = BuildTemplateItem(m_templateBuilder, this, &m_PaintManager, entry);
  if (!item) return;
  m_pTemplateList->Add(item);
  // The map only points at items the list holds, so an item must not leave the list while it is
  // filed here. When two entries share an id both are listed, but the later one is found by it.
  m_templatesByNetId[entry.netId] = item;
}

void CBlackBoarderUI::ScrollTemplates(int direction) {
  const SIZE pos = m_pTemplateList->GetScrollPos();
  // One item and the gap behind it, so each click moves the list by exactly one template.
  const int step = m_pTemplateList->GetChildPadding() + kTemplateItemWidth;
  m_pTemplateList->SetScrollPos(SIZE{pos.cx + direction * step, pos.cy});
}

void CBlackBoarderUI::OnTemplateListKillFocus() {
  DuiLib::CControlUI* focus = m_PaintManager.GetFocus();
  // Focus that moves between parts of the list leaves it open; focus elsewhere, or nowhere, hides
  // it.
  if (!Named(focus, {L"template_list", L"pre_template", L"next_template", L"template_item"})) HideTemplateList();
}

void CBlackBoarderUI::SelectTemplateItemByNetId(int netId) {
  auto found = m_templatesByNetId.find(netId);
  // An id that is not in the catalogue is ignored, and the page keeps its background.
  if (found != m_templatesByNetId.end()) SelectTemplateItemByPtr(found->second);
}

void CBlackBoarderUI::SelectTemplateItemByPtr(CTemplateItemUI* item) {
  OutputDebugStringW(L"SelectTemplateItemByPtr\n");
  CBackgroundViewUI* background = BackgroundAt(CurrentIndex());
  if (!item || !background) return;
  // The values are assigned by position, so their order must follow the fields of STileGrid.
  const STileGrid tiles{item->row,          item->col,        item->childPaddingX,  item->childPaddingY,
                        item->paddingLeft,  item->paddingTop, item->paddingRight,   item->paddingBottom};
  // A page has one background shape at most: an existing one is changed in place, and a new one is
  // made only for a page that has none.
  if (CBackgroundShape* shape = background->Shape()) {
    shape->m_tiles = tiles;
    shape->SetImagePath(item->res);
    // Laid out again for the phones at the next push: the layout changed, if not the picture.
    shape->m_tileRects.clear();
  } else {
    auto created = std::make_unique<CBackgroundShape>();
    created->m_tiles = tiles;
    created->SetImagePath(item->res);
    background->SetShape(std::move(created));
  }
  DebugLine(L"SelectTemplateItemByPtr, row=%d, col=%d, padding(%d, %d, %d, %d), childPadding(%d, %d), res=%ls",
            item->row, item->col, item->paddingLeft, item->paddingTop, item->paddingRight, item->paddingBottom,
            item->childPaddingX, item->childPaddingY, item->res.c_str());
  background->Invalidate();
  PushPageInfoMode();
}

// ---- pushes ----

void CBlackBoarderUI::PushPageInfo() {
  const int width = m_rcCanvas.right - m_rcCanvas.left;
  const int height = m_rcCanvas.bottom - m_rcCanvas.top;
  Pusher().PushPageInfo(CurrentIndex() + 1, PageCount(), width, height);
  PushPageInfoMode();
}

void CBlackBoarderUI::PushPageInfoMode() {
  const int page = CurrentIndex() + 1;
  const int width = m_rcCanvas.right - m_rcCanvas.left;
  const int height = m_rcCanvas.bottom - m_rcCanvas.top;
  CBackgroundViewUI* view = BackgroundAt(CurrentIndex());
  CBackgroundShape* shape = view ? view->Shape() : nullptr;
  int imageId = 0;
  std::vector<RECT> tiles;
  std::wstring res;
  if (shape) {
    res = shape->GetImagePath();
    // The shape keeps only its picture's path, so the id is found by comparing paths. A picture
    // that is not in the catalogue, such as one from an older saved page, goes out as id 0 without
    // tiles, just like a page without a background.
    auto filed = std::ranges::find_if(m_templatesByNetId, [&](const auto& entry) { return entry.second->res == res; });
    if (filed != m_templatesByNetId.end()) {
      imageId = filed->first;
      if (shape->m_tileRects.empty()) shape->GenerImageRect(width, height);
      tiles = shape->m_tileRects;
    }
  }
  DebugLine(L"PushPageInfoMode, page=%d, bgView=%x, imageid=%d vec=%d, canvas(%d, %d, %d, %d), res=%ls", page,
            unsigned(reinterpret_cast<uintptr_t>(view)), imageId, int(tiles.size()), m_rcCanvas.left, m_rcCanvas.top,
            m_rcCanvas.right, m_rcCanvas.bottom, res.c_str());
  PusherToAll().PushBlackBoardCurrentPageInfo(page, imageId, width, height, tiles);
}

void CBlackBoarderUI::PushPageData() {
  CBlackboardPanelViewUI* view = ViewAt(CurrentIndex());
  if (!view) return;
  std::vector<SPhoneStroke> strokes;
  for (size_t i = 0; i < view->ShapeCount(); ++i) {
    const IShape& shape = view->ShapeAt(i);
    // Shapes of other types are not sent. The type test is also what makes the cast valid.
    if (shape.GetType() == kShapeLine) strokes.push_back(PhoneStrokeOf(static_cast<const CLineShape&>(shape)));
  }
  const int page = CurrentIndex() + 1;
  CToolPusher& pusher = PusherToAll();
  // The same strokes go out in two forms, first as fractions of the canvas, then as they are
  // together with the canvas rectangle.
  pusher.PushBlackBoardStrokes(
      page, BoardFractions(strokes, m_rcCanvas.left, m_rcCanvas.top, m_rcCanvas.right, m_rcCanvas.bottom));
  pusher.PushBlackBoardPageData(page, strokes, m_rcCanvas);
}

// ---- the file ----

void CBlackBoarderUI::SaveBlackBoardFile() {
  if (!m_pTabPageContainer) return;
  SBoardPages board;
  board.current = CurrentIndex();
  for (int i = 0; i < PageCount(); ++i) {
    SBoardPage page;
    CBlackboardPanelViewUI* view = ViewAt(i);
    for (size_t s = 0; s < view->ShapeCount(); ++s) {
      // A shape that has no stroke form for the file is left out, and the rest of the page is
      // still saved.
      if (auto stroke = BoardStrokeOf(view->ShapeAt(s))) page.strokes.push_back(std::move(*stroke));
    }
    if (CBackgroundShape* background = BackgroundAt(i)->Shape()) page.background = BoardBackgroundOf(*background);
    board.pages.push_back(std::move(page));
  }
  if (!WriteBlackBoardFile(BlackBoardFilePath(), SerializeBoardPages(board, m_nWindowWidth, m_nWindowHeight))) {
    // A failed save is only logged. Closing goes on, and the changes since the last save are lost
    // with the window.
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Blackboard pages not saved to %s",
             BlackBoardFilePath().c_str());
  }
}

void CBlackBoarderUI::LoadBlackBoardFile() {
  std::vector<uint8_t> payload;
  // Without a readable file nothing is added, and OpenBlackBoard then supplies an empty page. The
  // same goes for a payload that cannot be parsed.
  if (!m_pTabPageContainer || !ReadBlackBoardFile(BlackBoardFilePath(), payload)) return;
  const std::optional<SBoardPages> board = ParseBoardPages(payload, m_nWindowWidth, m_nWindowHeight);
  if (!board) return;
  for (const SBoardPage& saved : board->pages) {
    CPageContainerUI* page = CreatePage();
    for (const SBoardStroke& stroke : saved.strokes) {
      // A stroke that yields no shape is skipped without giving up the page.
      if (auto shape = ShapeOf(stroke)) page->m_pPanelView->AppendShape(std::move(shape));
    }
    if (saved.background) static_cast<CBackgroundViewUI*>(page->m_pBackgroundView)->SetShape(BackgroundShapeOf(*saved.background));
    m_pTabPageContainer->Add(page);
  }
  // The index comes from the file and may not fit the pages: with three pages a saved 5 or -1 is
  // ignored, and the container keeps its own selection.
  if (board->current >= 0 && board->current < PageCount()) SelectPage(board->current);
  UpdatePageLabels();
  UpdatePageButtons();
}
