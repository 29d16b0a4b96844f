#include "cloud/cloud_request_list.h"

#include <json/json.h>

#include <memory>

#include "cloud/cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "core/events/http_delegate.h"
#include "core/log/log.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"

namespace {

// "UC/INVALID_ARGUMENT" is a malformed request, not a stale token: a new token
// would be refused the same way.
const char* const kTokenErrorCodes[] = {"UC/AUTH_INVALID_TOKEN", "UC/AUTH_TOKEN_EXPIRED"};

}  // namespace

CCloudRequestList* CCloudRequestList::GetInstance() {
  static CCloudRequestList instance;
  return &instance;
}

void CCloudRequestList::Attach(CHttpTaskManager* engine, ICloudUser* user) {
  m_engine = engine;
  m_user = user;
}

std::wstring CCloudRequestList::ResourcePlatformHost() const { return PlatformHosts().lcHost; }

std::wstring CCloudRequestList::CurrentBearerToken() const {
  return m_user != nullptr ? m_user->GetLCBearerToken() : std::wstring();
}

bool CCloudRequestList::IsAuthTokenErrorResponse(const char* reply, const std::wstring& host) const {
  if (reply == nullptr) {
    return false;
  }
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const std::string text(reply);
  if (!reader->parse(text.data(), text.data() + text.size(), &root, nullptr)) {
    return false;
  }
  if (host != PlatformHosts().lcHost || !(root.isObject() || root.isNull()) || !root.isMember("code") ||
      !root["code"].isString()) {
    return false;
  }
  const std::string code = root["code"].asString();
  for (const char* tokenError : kTokenErrorCodes) {
    if (code == tokenError) {
      return true;
    }
  }
  return false;
}

LRESULT CCloudRequestList::OnHttpReply(WPARAM wParam, LPARAM lParam) {
  auto* list = reinterpret_cast<CHttpDelegateList*>(wParam);
  auto* record = reinterpret_cast<CDownloadResult*>(lParam);
  if (list == nullptr || record == nullptr) {
    return 0;
  }
  if (record->authorizationFailure == 0) {
    {
      std::lock_guard lock(m_lock);
      m_resent.erase(record->taskId);
    }
    return list->Fire(record) ? 1 : 0;
  }
  bool secondRefusal = false;
  bool tokenReplaced = false;
  const std::wstring current = CurrentBearerToken();
  {
    std::lock_guard lock(m_lock);
    secondRefusal = m_resent.erase(record->taskId) != 0;
    // A request sent before the last round ended carries the token that round replaced: it goes again with the
    // new one at once, instead of starting a round of its own.
    tokenReplaced = !secondRefusal && !m_refreshRunning && !record->refusedBearer.empty() && !current.empty() &&
                    record->refusedBearer != current;
    if (tokenReplaced) {
      m_resent.insert(record->taskId);
    } else if (!secondRefusal) {
      m_parked.push_back(record->taskId);
    }
  }
  if (tokenReplaced) {
    m_engine->ReauthorizeTask(record->taskId);
    return 0;
  }
  if (secondRefusal) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Request %u refused again with a new token", record->taskId);
    m_engine->AbandonAuthorization(record->taskId);
    return 0;
  }
  if (!m_refreshRunning && m_user != nullptr) {
    m_refreshRunning = true;
    m_user->GetLCBearerTokens([this](int success) { OnServiceTokenRefreshed(success); });
  }
  return 0;
}

bool CCloudRequestList::OnServiceTokenRefreshed(int success) {
  m_refreshRunning = false;
  if (success == 1) {
    ReauthorizeAll();
  } else {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Service token refresh failed");
    AbandonAll();
  }
  return true;
}

int CCloudRequestList::ReauthorizeAll() {
  std::lock_guard lock(m_lock);
  for (uint32_t id : m_parked) {
    m_resent.insert(id);
    m_engine->ReauthorizeTask(id);
  }
  m_parked.clear();
  return 1;
}

void CCloudRequestList::AbandonAll() {
  std::lock_guard lock(m_lock);
  for (uint32_t id : m_parked) {
    m_engine->AbandonAuthorization(id);
  }
  m_parked.clear();
}

size_t CCloudRequestList::ParkedCount() {
  std::lock_guard lock(m_lock);
  return m_parked.size();
}
