/*
 * Turns an SCountQuery into an engine task and the engine's reply into an SCountAnswer. QueueCount
 * picks the download call from the query's two flags and gives it a CCountCompletion. Invoke on
 * that completion reads the reply and ends in Deliver, either directly or by way of the owner
 * window's message.
 */
#include "resource/listbar/bar/count_hand_over.h"

#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/tree/content_source_request.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/delegate.h"
#include "platform/win/message_queue.h"

namespace {

// The live check comes before the cast, because dynamic_cast reads the object and a row that is
// gone has none to read.
void Deliver(const SListenerRef& row, const SCountAnswer& answer) {
  if (!row.IsLive()) return;
  if (auto* taker = dynamic_cast<ICountTaker*>(row.listener)) taker->TakeCount(answer);
}

class CCountCompletion : public CHttpDelegateBase {
 public:
  CCountCompletion(IListener* row, HWND owner, const SCountQuery& query)
      : CHttpDelegateBase(row, &kTag),
        m_row(SListenerRef::Of(row)),
        m_owner(owner),
        m_which(query.which),
        m_round(query.round),
        m_read(query.read),
        m_onWorker(query.onWorker) {}

  // The serial is compared with the address, since a new row may be allocated where an old one
  // stood.
  bool Equals(const CHttpDelegateBase& other) const override {
    const auto* same = dynamic_cast<const CCountCompletion*>(&other);
    return same != nullptr && same->m_row.listener == m_row.listener && same->m_row.serial == m_row.serial &&
           same->m_which == m_which && same->m_round == m_round;
  }
  CHttpDelegateBase* Copy() const override { return new CCountCompletion(*this); }

  // Runs where the engine completes: on a worker it reads nothing of the row.
  bool Invoke(void* argument) override {
    const auto& result = *static_cast<const CDownloadResult*>(argument);
    // The answer starts as failed. A download error or an unreadable reply is delivered too, with
    // ok false, so the row learns that the task has ended.
    SCountAnswer answer{result.taskId, m_which, m_round, false, 0};
    if (result.code == 0 && m_read != nullptr) {
      if (std::optional<int> count = m_read(result.data, static_cast<int>(result.length))) {
        answer.ok = true;
        answer.count = *count;
      }
    }
    if (!m_onWorker) {
      Deliver(m_row, answer);
      return true;
    }
    const SListenerRef row = m_row;
    DuiLib::CEventSource source;
    source += DuiLib::CDelegate(nullptr, [row](void* handed) {
      Deliver(row, *static_cast<const SCountAnswer*>(handed));
      return true;
    });
    // SendMessage returns only after the window has handled the message, so the source and the
    // answer can live on this stack. A posted message would carry dangling pointers.
    SendMessage(m_owner, kRunCountHandOverMessage, reinterpret_cast<WPARAM>(&source),
                reinterpret_cast<LPARAM>(&answer));
    return true;
  }

 private:
  static constexpr char kTag = 0;
  SListenerRef m_row;
  HWND m_owner;
  int m_which;
  int m_round;
  CountReader m_read;
  bool m_onWorker;
};

}  // namespace

uint32_t QueueCount(IListener* row, HWND owner, const SCountQuery& query) {
  if (query.url.empty()) return 0;
  const CCountCompletion completion(row, owner, query);
  // The content source is tested first, so its queries go to their own host for either value of
  // onWorker.
  if (query.contentSource) return ZVCloudVexaDownload(completion, nullptr, query.url, !query.onWorker);
  if (!query.onWorker) return ZVCloudDownload(query.url, completion, nullptr, true);
  CHttpDelegateStatic none(nullptr);
  return ZVCloudDownloadWithProgress(none, query.url, completion, nullptr, false);
}

void CancelCountTask(uint32_t task) {
  if (task == 0) return;
  if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) engine->CancelTask(task);
}
