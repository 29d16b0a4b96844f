/*
 * Runs the common part of a see-more window: it routes the control events, asks for the number of
 * hits, and loads and shows one page of cards at a time. OnLookOver or OnSearch starts a count
 * through RequestTotal, whose reply rebuilds the page bar; a page chosen there goes through
 * OnPageOptionSelected to OnPageReply, which decodes the answer and hands it to AddCards. Derived
 * windows supply the queries, the decoder and the cards. The count and the page request run
 * separately but share one loading mask, so each passes the other's state on when it ends.
 */
#include "resource/seemore/see_more_frame.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/controls/control_factory.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/resource_list_decoders.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_util.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/language.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/seemore/see_more_requests.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr int kListCapacity = 1024;
constexpr int kCardWidth = 157;
constexpr int kCardHeight = 137;
constexpr RECT kCardPadding{5, 3, 5, 3};
constexpr int kUndecodablePageText = 128005;
constexpr int kEmptyPageText = 128007;

// The same control names that the filters look up for their five levels.
constexpr std::array<const wchar_t*, 5> kFilterCombos{L"grade", L"subject", L"edition", L"subEdition", L"chapter"};
constexpr wchar_t kScrollBarStyle[] =
    L"thumbnormalimage=\"file='Preview/combo_vscroll_normal.png' corner='0,7,0,7'\" "
    L"thumbhotimage=\"file='Preview/combo_vscroll_hot.png' corner='0,7,0,7'\" "
    L"thumbpushedimage=\"file='Preview/combo_vscroll_pushed.png' corner='0,7,0,7'\" "
    L"showbutton1=\"false\" showbutton2=\"false\" width=\"8\"";

// Compares the name without regard to case. A notification without a sender matches nothing.
bool Named(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
  return msg.pSender != nullptr && msg.pSender->GetName().CompareNoCase(name) == 0;
}

}  // namespace

CSeeMoreFrame::~CSeeMoreFrame() {
  // Both reply handlers capture this, so neither may run once the window object is being
  // destroyed.
  m_countRequest.Cancel();
  m_pageRequest.Cancel();
}

DuiLib::CControlUI* CSeeMoreFrame::CreateControl(const wchar_t* className) { return CreateProgramControl(className); }

void CSeeMoreFrame::InitWindow() {
  // The window takes its final place before the controls are looked up.
  PlaceOverOwner();
  DuiLib::CPaintManagerUI& manager = m_PaintManager;
  m_list = dynamic_cast<DuiLib::CContainerUI*>(manager.FindControl(L"list"));
  m_listMask = manager.FindControl(L"list_mask");
  m_loading = dynamic_cast<CGifAnimUI*>(manager.FindControl(L"loading"));
  m_search = dynamic_cast<DuiLib::CEditUI*>(manager.FindControl(L"edit_search"));
  m_pageBar.Attach(manager, [this](int page) { OnPageOptionSelected(page); });
  // Comes last, so that the derived window finds the list, the search box and the page bar already
  // set up.
  InitKind();
}

void CSeeMoreFrame::PlaceOverOwner() {
  // Covers the owner window exactly. Without an owner, or if its rectangle can't be read, the
  // window keeps its own position and size.
  HWND owner = GetWindow(GetHWND(), GW_OWNER);
  RECT rc{};
  if (owner == nullptr || !GetWindowRect(owner, &rc)) return;
  MoveWindow(GetHWND(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CSeeMoreFrame::StyleCombos(bool withArrow) {
  for (const wchar_t* name : kFilterCombos) {
    auto* combo = dynamic_cast<DuiLib::CComboUI*>(m_PaintManager.FindControl(name));
    if (combo == nullptr) continue;
    std::wstring scrollStyle = kScrollBarStyle;
    // The subject combo gets extra padding for its scroll bar. It has to be appended here, before
    // the style is built into the drop box attributes.
    if (std::wstring_view(name) == L"subject") scrollStyle += L" padding=\"0,0,5,0\"";
    const std::wstring dropBox = L"bordercolor=\"#FF76AA45\" bkcolor=\"#FFD2E0C6\" vscrollbar=\"true\" vscrollbarstyle=\"" +
                                 scrollStyle + L"\"";
    combo->SetDropBoxAttributeList(dropBox.c_str());
    if (withArrow) combo->SetArrowImage(L"Preview//combo_arrow.png");
  }
}

void CSeeMoreFrame::Notify(DuiLib::TNotifyUI& msg) {
  struct SRow {
    const wchar_t* type;
    const wchar_t* sender;
    void (*run)(CSeeMoreFrame&);
  };
  using F = CSeeMoreFrame;
  // The lambdas capture nothing, so they convert to plain function pointers and one static table
  // serves all windows; the window is passed in at the call.
  static const SRow kRows[] = {
      {L"click", L"btn_close", [](F& w) { w.Close(1); }},
      {L"click", L"pageUp", [](F& w) { w.m_pageBar.ShiftPageGroup(false); }},
      {L"click", L"pageDown", [](F& w) { w.m_pageBar.ShiftPageGroup(true); }},
      {L"click", L"section", [](F& w) { w.m_filters.ShowSectionTree(); }},
      {L"itemselect", L"grade", [](F& w) { w.m_filters.OnLevelSelected(EFilterLevel::kGrade); }},
      {L"itemselect", L"subject", [](F& w) { w.m_filters.OnLevelSelected(EFilterLevel::kSubject); }},
      {L"itemselect", L"edition", [](F& w) { w.m_filters.OnLevelSelected(EFilterLevel::kEdition); }},
      {L"itemselect", L"subEdition", [](F& w) { w.m_filters.OnLevelSelected(EFilterLevel::kSubEdition); }},
      {L"itemselect", L"chapter", [](F& w) { w.m_filters.OnLevelSelected(EFilterLevel::kChapter); }},
      {L"click", L"lookOver", [](F& w) { w.OnLookOver(); }},
      {L"click", L"btnSearch", [](F& w) { w.OnSearch(); }},
      {L"click", L"firstPage", [](F& w) { w.m_pageBar.ShowFirstPageGroup(); }},
      {L"click", L"lastPage", [](F& w) { w.m_pageBar.ShowLastPageGroup(); }},
  };
  for (const SRow& row : kRows) {
    if (msg.sType == row.type && Named(msg, row.sender)) {
      WriteNoticeLine(msg);
      // The first matching row ends the handling, so NotifyKind gets just the events that no row
      // covers.
      return row.run(*this);
    }
  }
  NotifyKind(msg);
}

LRESULT CSeeMoreFrame::OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  // Enter starts a search and is still passed on to the base class.
  if (wParam == VK_RETURN) OnSearch();
  return WindowImplBase::OnKeyDown(message, wParam, lParam, handled);
}

std::wstring CSeeMoreFrame::SearchText() const {
  std::wstring text = m_search != nullptr ? m_search->GetText().Str() : std::wstring();
  // Spaces around the text are removed, so a search of blanks is the same as one with no keyword.
  return TrimSpaces(text);
}

void CSeeMoreFrame::OnLookOver() {
  // The choice is copied, so that combos changed afterwards don't alter the results being paged
  // through until the next look-over.
  m_snapshot = m_filters.Choice();
  // A look-over ignores the search box, and clearing the stored keyword keeps the page queries in
  // line with the count sent here.
  m_keyword.clear();
  RequestTotal(m_snapshot.Guid(), L"");
}

void CSeeMoreFrame::OnSearch() {
  m_keyword = SearchText();
  // Searches within the last snapshot and not within the combos' current state.
  RequestTotal(m_snapshot.Guid(), m_keyword);
}

void CSeeMoreFrame::RequestTotal(std::wstring guid, std::wstring keyword) {
  ShowListLoading(true);
  if (!m_countRequest.Send(CloudDownload(CountUrl(guid, keyword)), [this](const std::string* a) { OnTotalReply(a); })) {
    // The count wasn't sent, but a page may still be loading, so the mask follows that request
    // instead of simply being hidden.
    ShowListLoading(m_pageRequest.Pending());
  }
}

void CSeeMoreFrame::OnTotalReply(const std::string* answer) {
  ShowListLoading(m_pageRequest.Pending());
  // A failed count leaves the page bar and the cards as they were.
  if (answer == nullptr) return Toast(CountFailedText());
  // The total number of hits is turned into a number of pages, from which the bar is rebuilt.
  m_pageBar.Build(SeeMorePageCount(ParseTotalCount(answer->data(), static_cast<int>(answer->size()))));
}

int CSeeMoreFrame::EmptyPageText() const { return kEmptyPageText; }

void CSeeMoreFrame::OnPageOptionSelected(int page) {
  ShowListLoading(true);
  OnPageStarted();
  // Uses the stored keyword and not the text in the box, so typing without searching doesn't
  // change which results the pages come from.
  const std::wstring url = PageUrl(PageGuid(), m_keyword, page);
  if (!m_pageRequest.Send(CloudDownload(url), [this](const std::string* a) { OnPageReply(a); })) {
    ShowListLoading(m_countRequest.Pending());
    // OnPageStarted has already run, so a page that isn't sent must be ended here; otherwise
    // OnPageReply does it.
    OnPageEnded();
  }
}

void CSeeMoreFrame::OnPageReply(const std::string* answer) {
  ShowListLoading(m_countRequest.Pending());
  OnPageEnded();
  if (answer == nullptr) return Toast(PageFailedText());
  CByteStream list(kListCapacity);
  // Decoding comes before the list is emptied, so a failed or undecodable page leaves the old
  // cards on screen.
  if (!DecodePage(*answer, list)) return Toast(kUndecodablePageText);
  if (m_list != nullptr) m_list->RemoveAll();
  // Decoding has written to the stream, so it is rewound to be read from the start.
  list.position = 0;
  // The list begins with its count as a four-byte integer; a shorter stream counts as zero. By
  // then the old cards are gone, so an empty page shows an empty list and the toast.
  const int count = list.size >= 4 ? list.ReadInt() : 0;
  if (count <= 0) return Toast(EmptyPageText());
  // The stream is passed on with the count already read.
  AddCards(list, count);
}

// Gives all cards the same size and spacing, whatever kind made them. A null card is skipped.
void CSeeMoreFrame::AddCard(DuiLib::CControlUI* card) {
  if (card == nullptr || m_list == nullptr) return;
  card->SetPadding(kCardPadding);
  m_list->Add(card);
  card->SetFixedWidth(kCardWidth);
  card->SetFixedHeight(kCardHeight);
}

void CSeeMoreFrame::ShowListLoading(bool shown) {
  if (m_listMask != nullptr) m_listMask->SetVisible(shown);
  // The mask and the animation are independent, so a skin may have one without the other.
  if (m_loading == nullptr) return;
  if (shown) {
    m_loading->PlayGif();
  } else {
    m_loading->StopGif();
  }
}

void CSeeMoreFrame::Toast(int text) const {
  // A text of 0 means that nothing is to be said, which lets a derived window keep a failure
  // silent.
  if (text != 0) ShowToast(DuiLib::CLanguage::GetText(text).GetData(), false, kToastMs);
}
