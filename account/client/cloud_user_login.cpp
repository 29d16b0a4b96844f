// The five ways a session opens and the token reply they share.
#include <json/json.h>

#include <utility>

#include "account/client/reply_reading.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"

namespace {

constexpr int kUserCentrePort = 443;
const wchar_t kJsonTypeLine[] = L"Content-Type: application/json";
const wchar_t kTokensPath[] = L"/v0.93/tokens";
const wchar_t kOutsideTokensPath[] = L"/v0.93/third_tokens";

// A compact JSON object of text members, as the user centre reads them.
std::string TextBody(std::initializer_list<std::pair<const char*, std::wstring>> members) {
  Json::Value body(Json::objectValue);
  for (const auto& [name, value] : members) {
    body[name] = WideToUtf8(value);
  }
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  return Json::writeString(compact, body);
}

}  // namespace

bool CZVCloudUser::Login(const std::wstring& loginName, const std::wstring& password, const std::wstring& orgName,
                         const CHttpDelegateBase& listener) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Login");
  lastErrorText.clear();
  attemptLoginName = loginName;
  attemptPassword = password;
  attemptOrgName = orgName;
  StartChain();
  freeMode = 0;
  loginSource = 0;
  SetListener(kPasswordLoginListeners, listener);
  const std::string body = TextBody(
      {{"login_name", loginName}, {"org_name", orgName}, {"password", Utf8ToWide(DigestPassword(WideToAnsi(password)))}});
  if (SendTokenRequest(kTokensPath, kJsonTypeLine, body, RouteOf(kPasswordLogin)) == 0) {
    return false;
  }
  CheckBearerTokens(1);
  return true;
}

int CZVCloudUser::TokenLogin(const std::wstring& host, const std::wstring& requestUri, const std::wstring& method,
                             const std::wstring& mac, const std::wstring& nonce, const std::wstring& token,
                             const CHttpDelegateBase& listener) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"TokenLogin");
  lastErrorText.clear();
  ClearLoginInfo();
  StartChain();
  freeMode = 0;
  SetListener(kTokenLoginListeners, listener);
  userName.clear();
  const std::string body = TextBody(
      {{"mac", mac}, {"nonce", nonce}, {"http_method", method}, {"request_uri", requestUri}, {"host", host}});
  // The token goes into the path: it may hold only what a path segment can.
  const std::wstring path = std::wstring(kTokensPath) + L"/" + UrlEncodeComponent(WideToUtf8(token)) +
                            L"/actions/valid";
  SendTokenRequest(path, kJsonTypeLine, body, RouteOf(kTokenLogin));
  return 1;
}

int CZVCloudUser::LoginBySessionId(const std::wstring& sessionId, const CHttpDelegateBase& listener) {
  lastErrorText.clear();
  StartChain();
  ssoSessionId = sessionId;
  if (listener.Function() != nullptr) {
    SetListener(kSessionLoginListeners, listener);
  }
  replyStage = 1;
  CheckBearerTokens(0);
  return 1;
}

uint32_t CZVCloudUser::ThirdPartyLogin(const CHttpDelegateBase& listener, const std::wstring& openId,
                                       const std::wstring& appId, const std::wstring& sourcePlatform,
                                       const std::wstring& outsideToken, const std::wstring& orgName) {
  SetListener(kOutsideLoginListeners, listener);
  StartChain();
  const std::string body = TextBody({{"open_id", openId},
                                     {"app_id", appId},
                                     {"source_plat", sourcePlatform},
                                     {"third_access_token", outsideToken},
                                     {"org_name", orgName}});
  const std::wstring& host = PlatformHosts().ucHost;
  return SendTokenRequest(kOutsideTokensPath, SignedJsonHeaders(host, kOutsideTokensPath, L"POST"), body,
                          RouteOf(kOutsideLogin));
}

uint32_t CZVCloudUser::SendTokenRequest(const std::wstring& path, const std::wstring& headers,
                                        const std::string& body, const SLoginRoute& route) {
  auto send = [this, path, headers, body, route, chain = m_chain] {
    m_tokenTask = Send(L"POST", PlatformHosts().ucHost, path, headers, body, kUserCentrePort,
                       [this, route, chain](const CDownloadResult* reply) {
                         m_tokenTask = 0;
                         if (m_heldTokenRequest) {
                           std::exchange(m_heldTokenRequest, nullptr)();
                         }
                         return chain == m_chain && OnLoginResponse(route, reply);
                       });
    return m_tokenTask;
  };
  if (m_tokenTask == 0 || !m_inFlight.contains(m_tokenTask)) {
    return send();
  }
  m_heldTokenRequest = std::move(send);
  return m_tokenTask;
}

bool CZVCloudUser::OnLoginResponse(const SLoginRoute& route, const CDownloadResult* reply) {
  replyStage = 1;
  CHttpDelegateList& list = listeners[route.list];
  lastReplyText = Utf8ToWide(ReplyBody(reply));
  LogReply(L"UserLogin", route.kind, replyStage, reply);
  Json::Value root;
  if (!ParseReplyObject(reply, root)) {
    FailUnreadable(list, reply);
    return false;
  }
  // The SSO answer carries the token inside "token"; an answer without one
  // names nobody and must not continue the chain of whoever was logged in.
  const bool session = route.kind == kSessionLogin;
  const Json::Value token = session ? root["token"] : root;
  if (!token.isObject()) {
    if (IsRefusal(root)) {
      Fail(list, reply, root);
    } else {
      FailUnreadable(list, reply);
    }
    return false;
  }
  const auto id = UserIdMember(token, "user_id");
  if (!token.isMember("user_id")) {
    Fail(list, reply, token);
    return false;
  }
  const std::wstring newMacKey = TextMember(token, "mac_key");
  const std::wstring newAccessToken = TextMember(token, "access_token");
  if (!id || newMacKey.empty() || newAccessToken.empty()) {
    FailUnreadable(list, reply);
    return false;
  }
  if (route.kind != kTokenLogin) {
    ClearLoginInfo();
  }
  if (route.kind == kPasswordLogin) {
    userName = attemptLoginName;
    accountPassword = attemptPassword;
    accountOrgName = attemptOrgName;
  }
  userId = *id;
  macKey = newMacKey;
  accessToken = newAccessToken;
  if (session && root["info"].isObject() && root["info"]["nick_name"].isString()) {
    nickName = TextMember(root["info"], "nick_name");
  }
  StampLoginTime();
  loginReplyText = lastReplyText;
  AdoptServerTime(token["server_time"].isString() ? token["server_time"].asString() : std::string());
  lastRequestOk = 1;
  RefreshHeadPhoto();
  list.Fire(const_cast<CDownloadResult*>(reply));
  if (route.kind != kSessionLogin) {
    freeMode = 0;
  }
  SendUserInfoRequest(route);
  return true;
}

void CZVCloudUser::AdoptServerTime(const std::string& text) {
  int64_t utc = 0;
  if (!ParseServerTime(text, utc)) {
    serverTimeTick = 0;
    return;
  }
  serverTime = utc;
  serverTimeTick = MonotonicMilliseconds();
}
