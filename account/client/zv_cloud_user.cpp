#include "account/client/zv_cloud_user.h"

#include <ctime>
#include <mutex>

#include "account/client/account_settings.h"
#include "account/client/reply_tickets.h"
#include "account/client/reply_reading.h"
#include "account/services/config_command_manager.h"
#include "account/store/password_verifier.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "core/helpers/uc_error_table.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/language.h"

CZVCloudUser::CZVCloudUser() { LoadLCBearerToken(); }

CZVCloudUser::~CZVCloudUser() {
  WithdrawReplyTickets(this);
  if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) {
    for (uint32_t taskId : m_inFlight) {
      engine->CancelTask(taskId);
    }
  }
  ForgetPasswords();
}

CZVCloudUser* GetCloudUserService() {
  static std::atomic<CZVCloudUser*> instance{nullptr};
  static std::recursive_mutex lock;
  if (CZVCloudUser* existing = instance.load()) {
    return existing;
  }
  std::lock_guard guard(lock);
  if (instance.load() == nullptr) {
    // The session cancels its requests through the request list when the
    // process exits: the list is made first, so it goes after the session.
    CCloudRequestList::GetInstance();
    static CZVCloudUser session;
    instance = &session;
  }
  return instance.load();
}

int ConnectCloudUserService(CHttpTaskManager* engine) {
  if (engine == nullptr) {
    return 0;
  }
  return ZVCloudInitialize(engine, GetCloudUserService());
}

uint32_t CZVCloudUser::Send(const std::wstring& method, const std::wstring& host, const std::wstring& path,
                            const std::wstring& headers, const std::string& body, int port,
                            std::function<bool(const CDownloadResult*)> handler) {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (engine == nullptr) {
    return 0;
  }
  void* ticket = IssueReplyTicket(this, [this, handler = std::move(handler)](const CDownloadResult* reply) {
    m_inFlight.erase(reply->taskId);
    return handler(reply);
  });
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const uint32_t taskId =
      engine->AddTask(host, path, headers, method, body, port, TicketedCompletion(), none, none, true, false, 0, ticket);
  if (taskId != 0) {
    m_inFlight.insert(taskId);
  }
  return taskId;
}

std::function<bool(const CDownloadResult*)> CZVCloudUser::InChain(
    std::function<bool(const CDownloadResult*)> handler) {
  return [this, chain = m_chain, handler = std::move(handler)](const CDownloadResult* reply) {
    return chain == m_chain && handler(reply);
  };
}

uint32_t CZVCloudUser::SendInChain(const std::wstring& method, const std::wstring& host, const std::wstring& path,
                                   const std::wstring& headers, const std::string& body, int port,
                                   std::function<bool(const CDownloadResult*)> handler) {
  return Send(method, host, path, headers, body, port, InChain(std::move(handler)));
}

uint32_t CZVCloudUser::SendStep(const std::wstring& host, const std::wstring& path, const std::wstring& headers,
                                int port, const SLoginRoute& route,
                                bool (CZVCloudUser::*handler)(const SLoginRoute&, const CDownloadResult*)) {
  return SendInChain(L"GET", host, path, headers, "", port,
                     [this, route, handler](const CDownloadResult* reply) { return (this->*handler)(route, reply); });
}

void CZVCloudUser::SetListener(int list, const CHttpDelegateBase& listener) {
  listeners[list].Clear();
  if (listener.Function() != nullptr) {
    listeners[list].Add(listener);
  }
}

void CZVCloudUser::Fail(CHttpDelegateList& list, const CDownloadResult* reply, const Json::Value& refusal) {
  lastRequestOk = 0;
  TakeRefusal(refusal);
  list.Fire(const_cast<CDownloadResult*>(reply));
}

void CZVCloudUser::FailUnreadable(CHttpDelegateList& list, const CDownloadResult* reply) {
  lastRequestOk = 0;
  lastErrorText = DuiLib::CLanguage::GetText(kUnreadableReplyText).Str();
  list.Fire(const_cast<CDownloadResult*>(reply));
}

void CZVCloudUser::ClearLoginInfo() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ClearLoginInfo");
  replyStage = 0;
  lastRequestOk = 0;
  for (std::wstring* text : {&lastErrorName, &lastErrorText, &accountOrgName, &nodeFullName, &nickName, &email}) {
    text->clear();
  }
  WipeSecret(macKey);
  WipeSecret(accessToken);
  classMenuIndex = 0;
  orgId = 0;
  userId = 0;
  offline = 0;
  studentListChanged = 0;
  libraryAuthorizations.Clear();
  schools.clear();
  for (int32_t* flag : {&userInfoArrived, &schoolInfoArrived, &studentsArrived, &groupsArrived, &devicesArrived,
                        &libraryAuthArrived}) {
    *flag = 0;
  }
  classId.clear();
  gradeList.clear();
  studentInfo.clear();
  groupInfo.clear();
  deviceInfo.clear();
  freeMode = 1;
  ConfigCommandManager().ResetLaserPenRight();
}

void CZVCloudUser::DropAccount() {
  StartChain();
  handoverTime = 0;
  ClearLoginInfo();
  userName.clear();
  ForgetPasswords();
}

void CZVCloudUser::ForgetPasswords() {
  WipeSecret(accountPassword);
  WipeSecret(attemptPassword);
}

void CZVCloudUser::StampLoginTime() { loginTime = FormatIsoTimestamp(std::time(nullptr)); }

bool GetUCErrorText(CAppSettings* settings, const std::wstring& errorName, std::wstring& text) {
  if (settings == nullptr || settings->ReadInt(setting::kLanguageItem) <= 0) {
    return false;
  }
  const auto code = FindUCErrorCode(errorName);
  if (!code) {
    return false;
  }
  const std::wstring found = DuiLib::CLanguage::GetText(*code).Str();
  if (found.empty()) {
    return false;
  }
  text = found;
  return true;
}
