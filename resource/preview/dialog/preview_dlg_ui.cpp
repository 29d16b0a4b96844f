/*
 * Finds the skin's controls, fills a strip of page cards from a byte record, and shows the picture
 * of the current card large. A filling operation rewinds its record, reads the fields in their
 * fixed order, and rebuilds the strip and m_pages together so that m_current indexes both.
 * Selecting or paging sends a click to a card; the card answers through the strip owner with its
 * index and picture path, and OnPageImageReady passes the path on to ShowBigImage. Local slides
 * skip the click for their first picture. The window must exist and the kind must be set before a
 * filling runs, since the fillings use the controls and choose by m_kind.
 */
#include "resource/preview/dialog/preview_dlg_ui.h"

#include <algorithm>
#include <cwchar>

#include "app/controls/gif_anim_ui.h"
#include "cloud/download/cloud_download.h"
#include "app/controls/label_multi_ui.h"
#include "core/hash/file_md5.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/preview_item_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/dialog/preview_full_ui.h"

namespace {

constexpr const wchar_t* kStripSkin = L"RightBar\\Item\\ResourceItem.xml";
constexpr int kPagesInsertText = 128001;
constexpr int kPictureInsertText = 128002;
constexpr int kFullScreenStatistic = 1302;
// A card and the gap before it take 120 + 6 = 126, the value of kStripStep in the header. The
// first card has no gap, so card 3 starts at 378. Changing a width or gap here means changing
// kStripStep too, or scrolling stops landing on card edges.
constexpr int kStripCardWidth = 120;
constexpr int kStripCardHeight = 96;
constexpr int kStripGap = 6;
constexpr int kExpandText = 128008;

// Set in InitWindow, and cleared both when the window ends and when the object does. Each clearing
// first checks that it still names this dialog, so a late end of an old dialog doesn't wipe out a
// newer one.
CPreviewDlgUI* g_current = nullptr;

// The part after the last separator of either kind; the whole when there is none.
std::wstring FileNameOf(const std::wstring& path) {
  // Both kinds of separator count: "C:\a/b.pptx" gives "b.pptx". A path that ends in a separator
  // gives an empty name.
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The read stops at the written end: a count larger than the record is not believed.
bool HasMore(const CByteStream& record) { return record.position < record.size; }

}  // namespace

// m_life is a shared cell holding this dialog's address. Insert completions are given the cell
// rather than the bare pointer, and the destructor empties it.
CPreviewDlgUI::CPreviewDlgUI() : m_life(std::make_shared<CPreviewDlgUI*>(this)) {
  POINT cursor{};
  GetCursorPos(&cursor);
  MONITORINFO monitor{};
  // The limits come from the monitor under the cursor. If the query fails both stay 0, and
  // ShowBigImage then treats any readable picture as larger than the screen.
  if (GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) {
    // A difference is needed because a monitor's origin need not be 0: one that spans -1920 to 0
    // is 1920 wide.
    m_screenWidth = monitor.rcMonitor.right - monitor.rcMonitor.left;
    m_screenHeight = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
  }
}

// The window goes first, while members and overrides still stand, because DestroyWindow delivers
// its messages before it returns. The life cell is emptied only after that.
CPreviewDlgUI::~CPreviewDlgUI() {
  // A dialog that goes with its window still there (its owner ended first) takes the window with it.
  if (GetHWND() != nullptr && IsWindow(GetHWND())) DestroyWindow(GetHWND());
  *m_life = nullptr;
  if (g_current == this) g_current = nullptr;
  CPreviewFullUI::ForgetOwner(this);
  // The courseware goes on into the cache; only this dialog stops hearing of it.
  if (m_coursewareTask != 0) {
    // Both delegates are members and end with the dialog, so each is withdrawn here by its own
    // call. A finished fetch has already set the task to 0 and needs neither.
    ZVCloudCancelDownload(m_coursewareTask, &m_coursewareProgress, nullptr);
    ZVCloudCancelDownload(m_coursewareTask, nullptr, &m_coursewareFetched);
  }
  LeaveVRHandler();
}

CPreviewDlgUI* CPreviewDlgUI::Current() { return g_current; }

// A frame from (100, 50) to (1300, 850) puts the window at (103, 50) with a size of 1194 x 797,
// which leaves 3 free at the left, right and bottom.
void CPreviewDlgUI::PlaceWindowOverFrame(const RECT& frame, HWND window) {
  constexpr int kMargin = 3;
  ::MoveWindow(window, frame.left + kMargin, frame.top, frame.right - frame.left - 2 * kMargin,
               frame.bottom - frame.top - kMargin, TRUE);
}

// The lookup has to come first, as what follows uses the pointers it fills. The cancel button
// stays hidden until ShowPagesControls brings it out for the kinds that insert slides.
void CPreviewDlgUI::InitWindow() {
  FindControls();
  SetShown(m_cancelInsert, false);
  if (m_expandButton != nullptr) m_expandButton->SetText(DuiLib::CLanguage::GetText(kExpandText).GetData());
  g_current = this;
}

// Only the window ends here. The object is not deleted, since its creator still owns it.
void CPreviewDlgUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  if (g_current == this) g_current = nullptr;
}

// The names must match the skin letter for letter, odd spellings included. A control that is
// absent, or of another class than the cast asks for, leaves its pointer null.
void CPreviewDlgUI::FindControls() {
  auto find = [this](const wchar_t* name) { return m_PaintManager.FindControl(name); };
  m_name = dynamic_cast<DuiLib::CLabelUI*>(find(L"PreviewName"));
  m_fileSize = dynamic_cast<DuiLib::CLabelUI*>(find(L"filesize"));
  m_downloadCount = dynamic_cast<DuiLib::CLabelUI*>(find(L"downloadnum"));
  m_bigLayout = find(L"PreviewBigLayout");
  m_bigLayout2 = find(L"PreviewBigLayout2");
  m_strip = dynamic_cast<DuiLib::CContainerUI*>(find(L"previewScrollCtn"));
  m_big = find(L"PreviewBig");
  m_bigError = find(L"PreviewBigError");
  m_play = find(L"playBtn");
  m_insertAll = find(L"allApplyBtn");
  m_pageLeft = find(L"pageLeftBtn");
  m_pageRight = find(L"pageRightBtn");
  m_fullScreen = find(L"fullScreenBtn");
  m_insertPage = find(L"insertPageBtn");
  m_cancelInsert = find(L"cancelInsertBtn");
  m_loading = dynamic_cast<CGifAnimUI*>(find(L"loading11"));
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(find(L"progress"));
  m_placeHolder = find(L"placeHolderControl");
  m_rightLayout = find(L"rightLayout");
  m_buttonPadding = find(L"btn_padding");
  m_descriptionBox = find(L"decriptionContainer");
  m_descriptionLayer = find(L"decription_lay");
  m_description = dynamic_cast<DuiLib::CLabelUI*>(find(L"decription"));
  m_expandedLayer = find(L"decriptionExpand_lay");
  m_expandedDescription = dynamic_cast<DuiLib::CLabelUI*>(find(L"decriptionExpand"));
  m_expandButton = find(L"btnDecriptionExpand");
  m_insertVR = find(L"btn_insert_vr");
  m_downloadVR = find(L"btn_download_vr");
  m_pauseVR = find(L"btn_pause_vr");
}

// Lists controls that later code uses without a null test, such as m_big and m_insertPage. The
// strip is not among them, so each filling tests it separately; labels such as m_fileSize are
// optional and tested where used.
bool CPreviewDlgUI::HasRequiredControls() const {
  const bool all = m_name != nullptr && m_bigError != nullptr && m_big != nullptr && m_play != nullptr &&
                   m_insertAll != nullptr && m_pageLeft != nullptr && m_pageRight != nullptr &&
                   m_fullScreen != nullptr && m_insertPage != nullptr && m_cancelInsert != nullptr &&
                   m_loading != nullptr;
  if (!all) OutputDebugStringW(L"CPreviewDlgUI: the skin lacks a control the dialog needs\r\n");
  return all;
}

// Maps element names in the skins to the program's own control classes. AddStripCard passes the
// dialog as the builder's callback, so the strip cards are made here as well. Null means the name
// is not one of these.
DuiLib::CControlUI* CPreviewDlgUI::CreateControl(const wchar_t* name) {
  const std::wstring_view kind(name);
  if (kind == L"ResourceItem") return new CPreviewItemUI;
  if (kind == L"GifAnim") return new CGifAnimUI;
  if (kind == L"LabelMulti") return new CLabelMultiUI;
  return nullptr;
}

void CPreviewDlgUI::StartLoading() {
  SetShown(m_loading, true);
  if (m_loading != nullptr) m_loading->PlayGif();
}

void CPreviewDlgUI::StopLoading() {
  if (m_loading == nullptr) return;
  m_loading->StopGif();
  m_loading->SetVisible(false);
}

// What the page kinds show before their strip: insert of the page and of all pages.
void CPreviewDlgUI::ShowPagesControls(int insertText) {
  StartLoading();
  SetShown(m_play, false);
  SetShown(m_insertAll, true);
  SetShown(m_cancelInsert, true);
  // Nothing has been inserted yet; OnLocalPagesInserted enables the button once slides have gone
  // in.
  SetEnabled(m_cancelInsert, false);
  m_insertPage->SetText(DuiLib::CLanguage::GetText(insertText).GetData());
}

void CPreviewDlgUI::ShowPictureControls() {
  StartLoading();
  for (DuiLib::CControlUI* control : {m_play, m_insertAll, m_cancelInsert, m_placeHolder}) SetShown(control, false);
  m_insertPage->SetText(DuiLib::CLanguage::GetText(kPictureInsertText).GetData());
  // Both buttons work on the big picture, so they wait until ShowBigImage has one and enables
  // them.
  SetEnabled(m_insertPage, false);
  SetEnabled(m_fullScreen, false);
}

void CPreviewDlgUI::ShowCourseSubItem(CByteStream& record) {
  record.position = 0;
  m_current = record.ReadInt();
  if (!HasRequiredControls()) return;
  ShowPagesControls(kPagesInsertText);
  ShowFileSize(static_cast<uint32_t>(record.ReadInt()));
  const int count = record.ReadInt();
  // The addresses are collected before any card is made, because the title and identifier that the
  // pages and cards need come after them in the record.
  std::vector<std::wstring> addresses;
  for (int page = 0; page < count && HasMore(record); ++page) addresses.push_back(record.ReadWString());
  m_courseTitle = record.ReadWString();
  m_courseIdentifier = record.ReadWString();
  m_courseAddress = record.ReadWString();
  if (m_strip == nullptr) return;
  m_strip->RemoveAll();
  // Hidden while it fills. SelectCurrentCard shows it again, but only if m_current names a card.
  m_strip->SetVisible(false);
  m_pages.clear();
  for (const std::wstring& address : addresses) {
    m_pages.push_back({static_cast<int32_t>(m_pages.size()), address, m_courseTitle});
    AddStripCard(false, address, m_courseIdentifier);
  }
  SelectCurrentCard(true, true);
}

void CPreviewDlgUI::ShowPhotoGroup(CByteStream& record) {
  record.position = 0;
  // The record carries the address of a live list in this process, so that list must last through
  // this call. The pointer is not stored.
  auto* source = static_cast<DuiLib::CContainerUI*>(record.ReadPointer());
  m_current = record.ReadInt();
  if (!HasRequiredControls() || source == nullptr || m_strip == nullptr) return;
  const bool local = m_kind == kLocalPictures;
  ShowPictureControls();
  m_strip->RemoveAll();
  m_strip->SetVisible(false);
  m_pages.clear();
  // The loop compares with the original index while m_current shifts. With card 4 clicked and
  // cards 1 and 3 left out, m_current falls to 2, the place of card 4 among 0, 2 and 4.
  const int clicked = m_current;
  for (int i = 0; i < source->GetCount(); ++i) {
    const auto* card = dynamic_cast<const CBaseItemUI*>(source->GetItemAt(i));
    // Cards the panel hides (a filter) are left out of the strip, and the clicked card keeps its place.
    if (card == nullptr || (local && !card->IsVisible())) {
      // If the clicked card itself is left out, m_current is not lowered for it and so names the
      // next card kept. Hidden cloud cards stay in; visibility counts for local pictures only.
      if (i < clicked) --m_current;
      continue;
    }
    if (i == clicked) SetTitle(card->GetCardName());
    m_pages.push_back({static_cast<int32_t>(m_pages.size()), card->GetPath(), card->GetCardName()});
    AddStripCard(local, card->GetPath(), L"");
  }
  SelectCurrentCard(true, true);
}

void CPreviewDlgUI::ShowLocalCourseSubItem(CByteStream& record) {
  record.position = 0;
  const int32_t pageAsked = record.ReadInt();
  m_localPath = record.ReadWString();
  if (m_localPath.find_first_of(L"\\/") != std::wstring::npos) m_localFileName = FileNameOf(m_localPath);
  if (!HasRequiredControls() || m_strip == nullptr) return;
  SetTitle(m_localFileName);
  ShowPagesControls(kPagesInsertText);
  m_strip->RemoveAll();
  m_strip->SetVisible(false);
  m_pages.clear();
  m_current = 0;
  const int count = record.ReadInt();
  for (int page = 0; page < count && HasMore(record); ++page) {
    // The name must still be read, or the next read would take it for the picture path.
    record.ReadWString();  // the slide's name, which the strip does not show
    const std::wstring picture = record.ReadWString();
    // A slide without its picture has no card; the strip's places are counted without it.
    if (picture.empty()) continue;
    // The last match wins. With slide 3 asked for and slide 2 lacking a picture, slides 0, 1 and 3
    // get cards and m_current ends at 2. If the slide asked for has no picture, the nearest
    // earlier card is taken, or the first card if there is none.
    if (page <= pageAsked) m_current = static_cast<int32_t>(m_pages.size());
    m_pages.push_back({page, picture, m_localFileName});
    AddStripCard(true, picture, L"");
  }
  // Also guards the m_pages access below when no slide had a picture.
  if (StripCard(m_current) == nullptr) return;
  // The picture's path is already known from the record, so it is handed over directly and no
  // click is sent.
  SelectCurrentCard(false, false);
  OnPageImageReady(m_pages[m_current].picture);
}

CPreviewItemUI* CPreviewDlgUI::AddStripCard(bool local, const std::wstring& path, const std::wstring& courseware) {
  auto* card = dynamic_cast<CPreviewItemUI*>(m_stripBuilder.Create(kStripSkin, nullptr, this, &m_PaintManager));
  if (card == nullptr) return nullptr;
  // Taken before Add, so it equals the place the card is about to get.
  const int index = m_strip->GetCount();
  card->SetLocal(local);
  // Through this owner the card sets m_current and delivers its picture to OnPageImageReady.
  card->SetOwner(&m_stripOwner);
  card->SetIndex(index);
  card->SetPreviewPath(courseware, path);
  card->SetGroup(local ? L"local" : L"PreviewItem");
  card->SetPadding({index == 0 ? 0 : kStripGap, kStripGap, 0, 0});
  card->SetFixedWidth(kStripCardWidth);
  card->SetFixedHeight(kStripCardHeight);
  m_strip->Add(card);
  return card;
}

// Doubles as the range check for m_current, which comes from a record and may be negative or too
// large.
CPreviewItemUI* CPreviewDlgUI::StripCard(int index) const {
  if (m_strip == nullptr || index < 0 || index >= m_strip->GetCount()) return nullptr;
  return dynamic_cast<CPreviewItemUI*>(m_strip->GetItemAt(index));
}

int CPreviewDlgUI::StripCount() const { return m_strip != nullptr ? m_strip->GetCount() : 0; }

void CPreviewDlgUI::SelectCurrentCard(bool sendClick, bool async) {
  CPreviewItemUI* card = StripCard(m_current);
  if (card == nullptr) return;
  auto* option = dynamic_cast<DuiLib::COptionUI*>(m_PaintManager.FindSubControlByName(card, L"item"));
  if (option != nullptr) {
    option->Selected(true, false);
    // An asynchronous click is queued and handled after the filling has returned; a synchronous
    // one runs inside this call.
    if (sendClick) m_PaintManager.SendNotify(option, L"click", 0, 0, async);
  }
  m_strip->SetVisible(true);
  m_strip->NeedUpdate();
  StartScrollWait();
}

// The strip has no place until it was laid out: the scroll waits for that, on this thread's timer.
void CPreviewDlgUI::StartScrollWait() {
  // One timer serves all waiting selections. If SetTimer fails the flag stays false, so the next
  // selection tries again.
  if (m_scrollWaiting || GetHWND() == nullptr) return;
  m_scrollWaiting = ::SetTimer(GetHWND(), kScrollWaitTimer, kScrollWaitMs, nullptr) != 0;
}

void CPreviewDlgUI::OnScrollWait() {
  if (m_strip == nullptr) return;
  const RECT at = m_strip->GetPos();
  // An all-zero rectangle means the layout has not run yet; the timer keeps ticking until it has.
  if (at.left == 0 && at.top == 0 && at.right == 0 && at.bottom == 0) return;
  ::KillTimer(GetHWND(), kScrollWaitTimer);
  m_scrollWaiting = false;
  // m_current is read at this moment, so a page change made during the wait counts. Card 3 gives
  // an offset of 3 * 126 = 378.
  m_strip->SetScrollPos({m_current * kStripStep, m_strip->GetScrollPos().cy});
}

void CPreviewDlgUI::SetTitle(const std::wstring& title) {
  if (m_name == nullptr) return;
  m_name->SetText(title.c_str());
  m_name->SetToolTip(title.c_str());
  const SIZE measured = DuiLib::CRenderEngine::GetTextSize(m_PaintManager.GetPaintDC(), &m_PaintManager, title.c_str(),
                                                           m_name->GetFont(), 0);
  // Text 800 wide is cut to 590, and the tooltip still holds the whole title. The lower bound is 1
  // because DuiLib takes a fixed width of 0 as no fixed width.
  m_name->SetFixedWidth(std::clamp<int>(measured.cx, 1, kTitleWidthLimit));
}

// Must follow the filling, which shows these buttons itself and would undo an earlier call.
void CPreviewDlgUI::SetInsertButtonsVisible(bool visible) {
  for (DuiLib::CControlUI* control : {m_insertAll, m_insertPage, m_cancelInsert}) SetShown(control, visible);
}

void CPreviewDlgUI::OnPageImageReady(const std::wstring& path) {
  // A courseware's and a VR resource's size is the resource's, not its page picture's.
  if (m_kind != kCloudPages && m_kind != kVRResource) ShowFileSize(static_cast<uint32_t>(GetFileSize64(path)));
  // The name is looked up by m_current, so a card has to report its index before its picture.
  // Presentation kinds keep the title of the whole.
  if ((m_kind == kCloudPictures || m_kind == kLocalPictures || m_kind == kVRResource) && m_current >= 0 &&
      m_current < static_cast<int>(m_pages.size())) {
    SetTitle(m_pages[m_current].name);
  }
  SetPageImage(path);
}

void CPreviewDlgUI::SetPageImage(const std::wstring& path) {
  m_pageImagePath = path;
  SetEnabled(m_fullScreen, false);
  SetEnabled(m_insertPage, false);
  ShowBigImage();
  // Keeps an open full-screen window on the same page; it does not open one.
  if (CPreviewFullUI::Existing() != nullptr) CPreviewFullUI::ShowFullScreen(this, nullptr, m_kind, path, true);
}

void CPreviewDlgUI::ShowBigImage() {
  if (!HasRequiredControls()) return;
  // The original path is kept apart from m_shownImage: InsertPicture inserts the original, while
  // the copies made below serve display only.
  m_currentImagePath = m_pageImagePath;
  m_big->SetFixedHeight(preview_layout::kBoxHeight);
  const SIZE picture = DuiLib::CRenderEngine::GetImageSize(m_pageImagePath.c_str());
  m_shownImage = m_pageImagePath;
  // On a 1920 x 1080 screen a 4000 x 3000 picture gets a screen-sized copy, an 800 x 600 .jpg a
  // copy at its own size, and an 800 x 600 .png is shown directly.
  if (picture.cx > m_screenWidth || picture.cy > m_screenHeight) {
    m_shownImage = MakeScreenSizedCopy(m_pageImagePath);
  } else if (m_pageImagePath.find(L".jpg") != std::wstring::npos) {
    m_shownImage = MakeJpegCopy(m_pageImagePath);
  }
  m_big->SetBkImage(m_shownImage.c_str());
  SetEnabled(m_fullScreen, true);
  SetEnabled(m_insertPage, true);
  StopLoading();
  SetShown(m_bigLayout, true);
  // Measured on the image actually shown, since a copy can differ in size from the original.
  const SIZE shown = preview_layout::FitIntoBox(DuiLib::CRenderEngine::GetImageSize(m_shownImage.c_str()));
  // A picture that cannot be read is shown at no size; the error picture stands in its place.
  const bool readable = shown.cx > 0 && shown.cy > 0;
  SetShown(m_big, readable);
  SetShown(m_bigError, !readable);
  m_big->SetFixedHeight(shown.cy);
  m_big->SetFixedWidth(shown.cx);
  if (m_bigLayout2 != nullptr) m_bigLayout2->SetFixedWidth(shown.cx);
  if (m_downloadCount != nullptr) m_downloadCount->SetText(L"0");
}

std::wstring CPreviewDlgUI::MakeScreenSizedCopy(const std::wstring& path) const {
  const std::wstring copy = MakeScreenImage(path, m_screenWidth, m_screenHeight, L"image/jpeg");
  // A failed copy falls back to the original path, so the picture can still be tried.
  return copy.empty() ? path : copy;
}

// Shown from a copy the dialog encoded itself; the copy is named by the
// picture's content, so it is made once and not again at every showing.
std::wstring CPreviewDlgUI::MakeJpegCopy(const std::wstring& path) const {
  const SIZE picture = DuiLib::CRenderEngine::GetImageSize(path.c_str());
  if (picture.cx <= 0 || picture.cy <= 0) return path;
  const std::wstring copy = MakeScreenImage(path, picture.cx, picture.cy, L"image/jpeg");
  return copy.empty() ? path : copy;
}

void CPreviewDlgUI::ShowFileSize(uint32_t size) {
  // 0 and 1 both mean no known size. As the last shown size starts at 1, a value that can't occur
  // after this line, the first call always writes the label, even for 0.
  if (size <= 1) size = 0;
  if (size == m_lastShownSize) return;
  m_lastShownSize = size;
  if (m_fileSize != nullptr) m_fileSize->SetText(preview_layout::FormatFileSize(size).c_str());
}

void CPreviewDlgUI::PreviousPage() { MovePage(-1); }

void CPreviewDlgUI::NextPage() { MovePage(1); }

void CPreviewDlgUI::MovePage(int step) {
  // Stops at both ends: with 5 cards, a step forward from 4 stays at 4. With no cards the index
  // becomes 0 and StripCard returns null.
  m_current = std::clamp(m_current + step, 0, std::max(0, StripCount() - 1));
  ScrollStrip(step);
  CPreviewItemUI* card = StripCard(m_current);
  if (card == nullptr) return;
  auto* option = dynamic_cast<DuiLib::COptionUI*>(m_PaintManager.FindSubControlByName(card, L"item"));
  if (option == nullptr) return;
  const bool pictures = m_kind == kLocalPages || m_kind == kLocalPictures;
  if (pictures && !card->IsVisible()) return;
  option->Selected(true, false);
  m_PaintManager.SendNotify(option, L"click", 0, 0, pictures);
}

void CPreviewDlgUI::ScrollStrip(int step) {
  if (m_strip == nullptr) return;
  const SIZE at = m_strip->GetScrollPos();
  // A step back from 60 would give -66 and stops at 0. The scroll buttons use this too and leave
  // the current page unchanged.
  m_strip->SetScrollPos({std::max<LONG>(0, at.cx + step * kStripStep), at.cy});
}

void CPreviewDlgUI::OpenFullScreen() {
  if (GetHWND() == nullptr || !IsWindow(GetHWND())) return;
  // Empty while the big picture is hidden, as it is when the error picture stands in its place.
  const std::wstring image = m_big != nullptr && m_big->IsVisible() ? m_big->GetBkImage().GetData() : L"";
  CPreviewFullUI::ShowFullScreen(this, GetHWND(), m_kind, image, true);
  ReportStatistic(kFullScreenStatistic);
}

void CPreviewDlgUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  using Action = void (CPreviewDlgUI::*)();
  // A null action marks a name that has no method of its own: CloseBtn is handled in the loop
  // below, and playBtn only writes the trace.
  static const struct {
    const wchar_t* name;
    Action action;
  } kClicks[] = {
      {L"CloseBtn", nullptr},
      {L"playBtn", nullptr},
      {L"allApplyBtn", &CPreviewDlgUI::OnInsertAll},
      {L"pageLeftBtn", &CPreviewDlgUI::PreviousPage},
      {L"pageRightBtn", &CPreviewDlgUI::NextPage},
      {L"fullScreenBtn", &CPreviewDlgUI::OpenFullScreen},
      {L"insertPageBtn", &CPreviewDlgUI::OnInsertPage},
      {L"cancelInsertBtn", &CPreviewDlgUI::OnCancelInsert},
      {L"btn_insert_vr", &CPreviewDlgUI::OnInsertVR},
      {L"btn_download_vr", &CPreviewDlgUI::OnDownloadVR},
      {L"btn_pause_vr", &CPreviewDlgUI::OnPauseVR},
      {L"btnDecriptionExpand", &CPreviewDlgUI::ToggleDescription},
  };
  const DuiLib::CDuiString name = msg.pSender->GetName();
  const std::wstring trace = std::wstring(msg.sType.GetData()) + L"\t\t" + name.GetData() + L"\r\n";
  if (name == L"scrollLeftBtn" || name == L"scrollRigthBtn") {
    OutputDebugStringW(trace.c_str());
    ScrollStrip(name == L"scrollLeftBtn" ? -1 : 1);
    return;
  }
  for (const auto& click : kClicks) {
    if (name != click.name) continue;
    OutputDebugStringW(trace.c_str());
    if (click.action != nullptr) {
      (this->*click.action)();
    } else if (name == L"CloseBtn") {
      Close(1);
    }
    return;
  }
}

LRESULT CPreviewDlgUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  // Everything but the strip's own timer is left unhandled, so the usual processing goes on.
  handled = FALSE;
  if (message == WM_TIMER && wParam == kScrollWaitTimer) {
    handled = TRUE;
    OnScrollWait();
  }
  return 0;
}

LRESULT CPreviewDlgUI::ResponseDefaultKeyEvent(WPARAM key) {
  // Closes with the same result as the close button.
  if (key == VK_ESCAPE) {
    Close(1);
    return TRUE;
  }
  return DuiLib::WindowImplBase::ResponseDefaultKeyEvent(key);
}
