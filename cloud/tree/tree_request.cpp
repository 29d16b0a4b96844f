#include "cloud/tree/tree_request.h"

#include <json/json.h>

#include <map>
#include <mutex>

#include "cloud/cloud_request_list.h"
#include "cloud/decode/list_answer.h"
#include "core/events/http_delegate.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"

namespace {

// False, and logged under what, for a failed transfer, an empty reply and the
// platform's refusal (a JSON object carrying "code").
bool IsUsableTreeAnswer(const std::wstring& what, int32_t code, const std::string& body) {
  if (code != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: the request failed with transfer code %d", what.c_str(),
             code);
    return false;
  }
  if (body.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: the platform sent an empty answer", what.c_str());
    return false;
  }
  Json::Value root;
  if (ParseBoundedJson(body.data(), static_cast<int>(body.size()), root) && root.isObject() &&
      root.isMember("code")) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: the platform refused the request: %s", what.c_str(),
             TextAt(root, {"code"}).c_str());
    return false;
  }
  return true;
}

}  // namespace

// Hands each reply to the request whose serial it carries, if that request
// still waits for it.
class CTreeReplyRouter {
 public:
  static CTreeReplyRouter& Instance() {
    // Never destroyed: a reply may still arrive while the process exits.
    static CTreeReplyRouter* router = new CTreeReplyRouter();
    return *router;
  }

  uintptr_t Register(CTreeRequest* request) {
    std::lock_guard lock(m_lock);
    const uintptr_t serial = ++m_lastSerial;
    m_waiting[serial] = request;
    return serial;
  }

  void Forget(uintptr_t serial) {
    std::lock_guard lock(m_lock);
    m_waiting.erase(serial);
  }

  bool OnReply(void* argument) {
    const auto* record = static_cast<const CDownloadResult*>(argument);
    if (record == nullptr) {
      return true;
    }
    CTreeRequest* request = nullptr;
    {
      std::lock_guard lock(m_lock);
      const auto found = m_waiting.find(reinterpret_cast<uintptr_t>(record->listener));
      if (found == m_waiting.end()) {
        return true;  // its fetch is gone or stopped waiting
      }
      request = found->second;
      m_waiting.erase(found);
    }
    const size_t length = record->data != nullptr && record->length > 0 ? static_cast<size_t>(record->length) : 0;
    request->OnReply(record->code, std::string(record->data != nullptr ? record->data : "", length));
    return true;
  }

 private:
  std::mutex m_lock;
  uintptr_t m_lastSerial = 0;
  std::map<uintptr_t, CTreeRequest*> m_waiting;
};

CTreeRequest::CTreeRequest(std::wstring what) : m_what(std::move(what)) {}

CTreeRequest::~CTreeRequest() { Cancel(); }

bool CTreeRequest::Send(const Sender& sender, Handler handler) {
  Cancel();
  CTreeReplyRouter& router = CTreeReplyRouter::Instance();
  m_serial = router.Register(this);
  m_handler = std::move(handler);
  m_taskId = sender(MakeHttpDelegate(&router, &CTreeReplyRouter::OnReply), reinterpret_cast<void*>(m_serial));
  if (m_taskId == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: the request could not be queued", m_what.c_str());
    Cancel();
    return false;
  }
  return true;
}

void CTreeRequest::Cancel() {
  if (m_serial == 0) {
    return;
  }
  CTreeReplyRouter::Instance().Forget(m_serial);
  m_serial = 0;
  m_handler = nullptr;
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (m_taskId != 0 && engine != nullptr) {
    engine->CancelTask(m_taskId);
  }
  m_taskId = 0;
}

void CTreeRequest::OnReply(int32_t code, const std::string& body) {
  // The handler may start the next request on this object, or end the fetch.
  Handler handler = std::move(m_handler);
  m_handler = nullptr;
  m_serial = 0;
  m_taskId = 0;
  if (handler) {
    handler(IsUsableTreeAnswer(m_what, code, body) ? &body : nullptr);
  }
}
