/*
 * Runs one tile of the asset panel: its title, count and highlight, and the cloud query that fills
 * its grid. Reload clears the grid and sends the query; the answer returns through a reply ticket,
 * is decoded into a byte stream and arranged, and then sets the count and the grid's empty or
 * failed state. m_latestRequest ties answers to the newest query, so a late answer to a cancelled
 * or replaced one changes nothing. The labels exist only after DoInit, so methods that touch them
 * check for null first. Clicks and the loaded notice reach the owner through delegates, one
 * handler each.
 */
#include "resource/assets/assets_item.h"

#include "account/client/reply_tickets.h"
#include "app/controls/gif_anim_ui.h"
#include "cloud/cloud_request.h"
#include "cloud/download/cloud_download.h"
#include "cloud/tree/content_source_request.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "net/download_result.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "resource/assets/assets_layout.h"

namespace {

constexpr int kCountFont = 120000;
constexpr int kCountRowHeight = 20;
constexpr int kGifSide = 12;
constexpr int kGifLeft = 44;
constexpr int kReplyCapacity = 1024;
constexpr const wchar_t* kTileGif = L"RightBar\\loading.gif";

}  // namespace

// The bus is given delegates bound to this object, so each subscription made here needs its match
// in the destructor; otherwise the bus could call a destroyed tile.
CAssetsItem::CAssetsItem() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CAssetsItem::OnChapterChanged));
  bus->Subscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CAssetsItem::OnRefresh));
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CAssetsItem::OnLoginStateChanged));
}

CAssetsItem::~CAssetsItem() {
  // The callback behind a ticket captures this object, so tickets are withdrawn before the members
  // go.
  CancelQuery();
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CAssetsItem::OnChapterChanged));
  bus->Unsubscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CAssetsItem::OnRefresh));
  bus->Unsubscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CAssetsItem::OnLoginStateChanged));
}

void CAssetsItem::DoInit() {
  // Attaching the tile to another window runs this again; its rows are built once.
  if (m_initialised) return;
  m_initialised = true;
  BuildRows();
}

// Builds a title row above a count row. The same filter is attached to the tile and to each
// control inside it, because the mouse event goes to the control under the pointer, and hovering
// or clicking a label has to act on the whole tile.
void CAssetsItem::BuildRows() {
  const DuiLib::CDelegate filter = DuiLib::MakeDelegate(this, &CAssetsItem::OnEvent);
  // The tile's own event source, which its filter operation of the same name hides.
  DuiLib::CControlUI::OnEvent += filter;

  auto* titleRow = new DuiLib::CHorizontalLayoutUI;
  m_titleLabel = new DuiLib::CLabelUI;
  m_titleLabel->SetTextColor(kTitleColor);
  m_titleLabel->SetFont(m_titleFont);
  m_titleLabel->SetText(m_title.c_str());
  m_titleLabel->SetAttribute(L"align", L"center");
  titleRow->Add(m_titleLabel);
  titleRow->OnEvent += filter;
  m_titleLabel->OnEvent += filter;
  Add(titleRow);

  auto* countRow = new DuiLib::CHorizontalLayoutUI;
  countRow->SetFixedHeight(kCountRowHeight);
  m_loadingGif = new CGifAnimUI;
  m_loadingGif->SetBkImage(kTileGif);
  m_loadingGif->SetFixedWidth(kGifSide);
  m_loadingGif->SetFixedHeight(kGifSide);
  m_loadingGif->SetPadding(RECT{kGifLeft, 0, 0, 0});
  // The gif and the count share this row and both start hidden: StartLoading shows the gif, and
  // SetCount shows the number.
  m_loadingGif->SetVisible(false);
  countRow->Add(m_loadingGif);
  m_countLabel = new DuiLib::CLabelUI;
  m_countLabel->SetTextColor(kCountColor);
  m_countLabel->SetFont(kCountFont);
  m_countLabel->SetVisible(false);
  m_countLabel->SetAttribute(L"align", L"center");
  m_countLabel->SetAttribute(L"valign", L"top");
  countRow->Add(m_countLabel);
  Add(countRow);
  m_loadingGif->OnEvent += filter;
  countRow->OnEvent += filter;
  m_countLabel->OnEvent += filter;
  countRow->SetVisible(m_countRowVisible);
  m_countRow = countRow;
}

void CAssetsItem::SetImages(const std::wstring& normal, const std::wstring& hover, const std::wstring& selected) {
  m_normalImage = normal;
  m_hoverImage = hover;
  m_selectedImage = selected;
  ShowLook(m_selected);
  // A tab never clicked yet draws its normal look from the start.
  SetBkImage((m_selected ? m_selectedImage : m_normalImage).c_str());
}

// Changes the text colours alone. Callers set the background themselves, since a highlighted tile
// may need either the hover or the selected image.
void CAssetsItem::ShowLook(bool highlighted) {
  if (m_titleLabel) m_titleLabel->SetTextColor(highlighted ? kSelectedColor : kTitleColor);
  if (m_countLabel) m_countLabel->SetTextColor(highlighted ? kSelectedColor : kCountColor);
}

// Does not call the click handler, so the owner can move the selection between tiles without
// setting off another click.
void CAssetsItem::SetSelected(bool selected) {
  m_selected = selected;
  ShowLook(selected);
  SetBkImage((selected ? m_selectedImage : m_normalImage).c_str());
}

// A count given before the rows are built is dropped, not kept for later.
void CAssetsItem::SetCount(int count) {
  if (!m_countLabel) return;
  m_countLabel->SetText(std::to_wstring(count).c_str());
  m_countLabel->SetVisible(true);
}

// DT_CALCRECT measures the text without drawing it. The paint manager supplies the device context,
// so the width is 0 until the tile belongs to a window.
int CAssetsItem::GetTitleWidth() {
  if (!m_pManager) return 0;
  const UINT style = DuiLib::DT_WORDBREAK | DuiLib::DT_CALCRECT | DuiLib::DT_NOPREFIX | DuiLib::DT_EDITCONTROL;
  return DuiLib::CRenderEngine::GetTextSize(m_pManager->GetPaintDC(), m_pManager, m_title.c_str(), m_titleFont, style)
      .cx;
}

// A click on the selected tile does nothing. The tile is marked selected before the handler runs,
// so the handler already sees the new state; it receives the tile, whereas the right-click handler
// receives the event.
void CAssetsItem::OnLeftClick(DuiLib::TEventUI&) {
  if (m_selected) return;
  SetSelected(true);
  m_clickSource(this);
}

void CAssetsItem::OnRightClick(DuiLib::TEventUI& event) {
  if (!m_rightClickSource.IsEmpty()) m_rightClickSource(&event);
}

// Returns true in every case, so that DuiLib goes on to the control's own handling of the event.
// On a selected tile, entering and leaving both keep the selected image.
bool CAssetsItem::OnEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (!event) return true;
  switch (event->Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
      ShowLook(true);
      SetBkImage((m_selected ? m_selectedImage : m_hoverImage).c_str());
      break;
    case DuiLib::UIEVENT_MOUSELEAVE:
      ShowLook(m_selected);
      SetBkImage((m_selected ? m_selectedImage : m_normalImage).c_str());
      break;
    case DuiLib::UIEVENT_BUTTONDOWN:
      OnLeftClick(*event);
      break;
    case DuiLib::UIEVENT_RBUTTONDOWN:
      OnRightClick(*event);
      break;
    default:
      break;
  }
  return true;
}

bool CAssetsItem::OnLoginStateChanged(SEventRecord*) { return true; }

// Clearing first makes this a replacement: setting a handler twice still gives one call per click.
// The two setters below work the same way.
void CAssetsItem::SetClickHandler(DuiLib::CDelegate handler) {
  m_clickSource.Clear();
  m_clickSource += std::move(handler);
}

void CAssetsItem::SetRightClickHandler(DuiLib::CDelegate handler) {
  m_rightClickSource.Clear();
  m_rightClickSource += std::move(handler);
}

void CAssetsItem::SetLoadedHandler(DuiLib::CDelegate handler) {
  m_loadedSource.Clear();
  m_loadedSource += std::move(handler);
}

// The handler gets a null argument and must not read it.
void CAssetsItem::FireLoaded() {
  if (!m_loadedSource.IsEmpty()) m_loadedSource(nullptr);
}

// The record's first value carries a stream pointer. The stream is rewound so the name is read
// from the start wherever an earlier reader left off; a missing record, a null stream and an empty
// one all give an empty string.
std::wstring CAssetsItem::ChapterOf(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (!stream || stream->size <= 0) return L"";
  stream->position = 0;
  return stream->ReadWString();
}

bool CAssetsItem::OnChapterChanged(SEventRecord*) {
  m_failed = false;
  // The answer of a request for the old chapter would be taken for the new one's.
  CancelQuery();
  // Without the old list, a later Reload(false) is not stopped by a buffer that belongs to the
  // previous chapter.
  m_replyBuffer.reset();
  return true;
}

// A hidden tile ignores the notice and sends no query.
bool CAssetsItem::OnRefresh(SEventRecord*) {
  if (IsVisible()) Reload(true);
  return true;
}

void CAssetsItem::CancelQuery() {
  if (m_taskId != -1) ZVCloudCancelDownload(static_cast<uint32_t>(m_taskId), nullptr, nullptr);
  // An answer the engine was already delivering finds no ticket, and one that
  // comes for an older request than the latest is dropped on arrival.
  WithdrawReplyTickets(this);
  m_taskId = -1;
  ++m_latestRequest;
}

// Sending does not cancel an earlier query; it only makes that query's answer stale. If request 4
// is on its way, CancelQuery moves the latest to 5 and the next query is 6, so an answer to 4
// fails the comparison and is dropped.
void CAssetsItem::SendQuery(const std::wstring& url, std::function<bool(const CDownloadResult&)> answer,
                            EAssetsService service) {
  const uint32_t request = ++m_latestRequest;
  void* ticket = IssueReplyTicket(this, [this, request, answer = std::move(answer)](const CDownloadResult* reply) {
    if (!reply || request != m_latestRequest) return true;
    // Cleared before the answer runs, so that if the answer sends a follow-up query, the new
    // task's id is not wiped afterwards.
    m_taskId = -1;
    return answer(*reply);
  });
  const uint32_t task = service == EAssetsService::kContentSource
                            ? ZVCloudVexaDownload(TicketedCompletion(), ticket, url, true)
                            : ZVCloudDownload(url, TicketedCompletion(), ticket, true);
  // An engine that took no task leaves nothing on its way.
  m_taskId = task == 0 ? -1 : static_cast<int32_t>(task);
}

void CAssetsItem::StartLoading() {
  if (m_countLabel) m_countLabel->SetVisible(false);
  if (m_loadingGif) {
    m_loadingGif->PlayGif();
    m_loadingGif->SetVisible(true);
  }
  if (m_grid) m_grid->ClearForReload();
}

void CAssetsItem::StopLoadingGif() {
  if (!m_loadingGif) return;
  if (m_loadingGif->IsPlaying()) m_loadingGif->StopGif();
  m_loadingGif->SetVisible(false);
}

// Unforced, this returns early while a list is held or a query is under way, so it can be called
// repeatedly without sending more requests. Forced, it cancels the running query first and always
// sends a new one.
void CAssetsItem::Reload(bool force) {
  if (force) CancelQuery();
  if (!force && (m_replyBuffer || IsQueryPending())) return;
  StartLoading();
  SendReloadQuery();
}

void CAssetsItem::SendReloadQuery() {
  SendQuery(m_queryUrl, [this](const CDownloadResult& reply) { return OnReply(reply); });
}

// Null stands for a non-zero reply code, a reply without data, or data the decoder refuses; the
// caller cannot tell these apart from the result alone.
std::unique_ptr<CByteStream> CAssetsItem::Decode(const CDownloadResult& reply, const AssetsListDecoder& decode) {
  if (reply.code != 0) return nullptr;
  auto list = std::make_unique<CByteStream>(kReplyCapacity);
  if (!reply.data || !decode(reply.data, static_cast<int>(reply.length), *list)) return nullptr;
  // Rewound so that reading starts at the first byte, wherever the decoder stopped writing.
  list->position = 0;
  return list;
}

// The arrange callback lays out the decoded list and returns how many items it holds. An empty
// list is still a success: count 0, ShowResless(true), result true. A failed reply also shows 0,
// but the grid gets ShowNetless and the result is false.
bool CAssetsItem::HandleAnswer(const CDownloadResult& reply, const AssetsListDecoder& decode,
                               const std::function<int(CByteStream&)>& arrange) {
  int count = 0;
  if (reply.code != 0) {
    m_failed = true;
  } else if (std::unique_ptr<CByteStream> list = Decode(reply, decode)) {
    // Stored before arrange runs, so arrange works on the stream the tile keeps and not on a local
    // that ends with this block.
    m_replyBuffer = std::move(list);
    m_failed = false;
    count = arrange(*m_replyBuffer);
  } else {
    m_failed = true;
    m_replyBuffer.reset();
  }
  SetCount(count);
  StopLoadingGif();
  if (m_grid) {
    m_grid->HideLoading();
    if (m_failed) {
      m_grid->ShowNetless();
    } else {
      m_grid->ShowResless(count <= 0);
    }
  }
  return !m_failed;
}
