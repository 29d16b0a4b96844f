#include "resource/explorer/cloud_category_loader.h"

#include <string>

#include "account/client/reply_tickets.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/http_delegate.h"
#include "core/log/log.h"
#include "net/download_result.h"
#include "platform/dui/language.h"
#include "resource/explorer/cloud_queries.h"
#include "resource/explorer/group_explorer_ui.h"

CCloudCategoryLoader& CCloudCategoryLoader::GetInstance() {
  static CCloudCategoryLoader loader;
  return loader;
}

CCloudCategoryLoader::CCloudCategoryLoader() {
  CEventBus::GetInstance()->Subscribe(event_id::kGroupExplorerNotify,
                                      MakeEventDelegate(this, &CCloudCategoryLoader::OnRefresh));
}

CCloudCategoryLoader::~CCloudCategoryLoader() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kGroupExplorerNotify,
                                        MakeEventDelegate(this, &CCloudCategoryLoader::OnRefresh));
  WithdrawReplyTickets(this);
}

// The panel's retry (first argument 0; 1 is the search window's) asks for the category shown last.
bool CCloudCategoryLoader::OnRefresh(SEventRecord* record) {
  if (record->first == 0 && m_kind != 0) Open(m_kind);
  return true;
}

bool CCloudCategoryLoader::Open(int kind) {
  const SCloudQuery* query = CloudQueryOf(kind);
  if (!query) return false;
  m_kind = kind;
  // Opened by the program rather than by the list bar's row: without the row's name the header would show a
  // count beside nothing, or nothing at all while the list fails.
  CGroupExplorerUI::GetInstance()->SetTitle(DuiLib::CLanguage::GetText(query->title).GetData());
  CGroupExplorerUI::GetInstance()->StartLoading();
  const std::wstring path = query->url(GetCurrentChapterGuid(), L"", 0, kCloudListPage, 0, 0);
  void* ticket = IssueReplyTicket(this, [this, kind](const CDownloadResult* reply) { return OnList(kind, reply); });
  if (ZVCloudDownload(path, TicketedCompletion(), ticket, true) != 0) return true;
  CGroupExplorerUI::GetInstance()->StopLoading();
  CGroupExplorerUI::GetInstance()->SetNetlessVisible(true);
  return false;
}

bool CCloudCategoryLoader::OnList(int kind, const CDownloadResult* reply) {
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  auto list = std::make_unique<CByteStream>(4096);
  const bool arrived = reply && reply->code == 0 && reply->data;
  if (!arrived || !CloudQueryOf(kind)->decode(reply->data, list.get(), static_cast<int>(reply->length))) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CCloudCategoryLoader: the list of kind %d did not arrive or could not be read", kind);
    panel.StopLoading();
    panel.SetNetlessVisible(true);
    return true;
  }
  panel.SetNetlessVisible(false);
  // The panel only re-shows a category it shows already: a new list must rebuild it.
  panel.ResetCategory();
  m_list = std::move(list);
  panel.FillCards(kind, m_list.get(), nullptr, 0);
  return true;
}
