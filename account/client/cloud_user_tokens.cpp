// Signing with the session's MAC key and the two service bearer tokens.
#include <json/json.h>

#include <algorithm>

#include "account/client/account_settings.h"
#include "account/client/reply_reading.h"
#include "account/client/zv_cloud_user.h"
#include "app/settings/app_settings.h"
#include "cloud/platform_host_settings.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "net/secure_transport.h"

namespace {

constexpr int kUserCentrePort = 443;
const wchar_t kJsonTypeLine[] = L"Content-Type: application/json";
const wchar_t kBearerTokensPath[] = L"/v0.93/bearer_tokens";

// The MAC signs the bare host name: a host setting may carry a port.
std::string BareHost(const std::string& host) { return host.substr(0, host.find(':')); }

bool IsTokenRefusal(const Json::Value& root) {
  const std::string code = root["code"].isString() ? root["code"].asString() : std::string();
  return code == "UC/AUTH_TOKEN_EXPIRED" || code == "UC/AUTH_INVALID_TOKEN";
}

// Tokens are ASCII, which every code page keeps as it is: they skip the code-page converter.
std::string NarrowToken(const std::wstring& token) {
  if (std::any_of(token.begin(), token.end(), [](wchar_t c) { return c <= 0 || c >= 0x80; })) {
    return WideToAnsi(token);
  }
  return std::string(token.begin(), token.end());
}

}  // namespace

std::string CZVCloudUser::MakeMacToken(const std::string& host, const std::string& requestUri,
                                       const std::string& method) const {
  return MakeMacTokenWithNonce(NarrowToken(accessToken), WideToUtf8(macKey), MakeNonce(), method, requestUri,
                               BareHost(host));
}

std::string CZVCloudUser::MakeAuthorizationHeader(const std::string& host, const std::string& path,
                                                  const std::string& method) const {
  return "Authorization: " + MakeMacToken(host, path, method);
}

void CZVCloudUser::LoadLCBearerToken() {
  lcBearerToken = GetAppSettings()->ReadString(setting::kLCBearerTokens);
  if (lcBearerToken.empty()) {
    lcBearerToken = GetAppSettings()->ReadString(setting::kLCPlaceholderToken);
  }
}

bool CZVCloudUser::CheckBearerTokens(int refresh) {
  const std::wstring stored = GetAppSettings()->ReadString(setting::kBearerTokens);
  if (stored.empty()) {
    GetBearerTokens(refresh);
    return true;
  }
  bearerToken = stored;
  const std::wstring path =
      L"/v0.9/bearer_tokens/" + UrlEncodeComponent(WideToUtf8(bearerToken)) + L"/actions/valid";
  std::function<bool(const CDownloadResult*)> handler = [this, refresh](const CDownloadResult* reply) {
    return OnCheckBearerTokensResponse(reply, refresh);
  };
  // Before a sign-on the check is the first step of its login; a refresh stands on its own.
  return Send(L"GET", PlatformHosts().ucHost, path, kJsonTypeLine, "", kUserCentrePort,
              refresh == 0 ? InChain(std::move(handler)) : std::move(handler)) != 0;
}

bool CZVCloudUser::OnCheckBearerTokensResponse(const CDownloadResult* reply, int refresh) {
  LogReply(L"OnCheckBearerTokensResponse", 0, replyStage, reply);
  if (IsEmptyReply(reply)) {
    return false;
  }
  Json::Value root;
  if (!ParseReplyObject(reply, root)) {
    if (refresh == 0) {
      FailUnreadable(listeners[kSessionLoginListeners], reply);
    }
    return false;
  }
  if (IsRefusal(root)) {
    if (refresh == 0) {
      Fail(listeners[kSessionLoginListeners], reply, root);
    }
    if (IsTokenRefusal(root)) {
      GetBearerTokens(refresh);
    }
    return false;
  }
  if (refresh == 0) {
    SendSessionTokenInfo();
  }
  return true;
}

uint32_t CZVCloudUser::SendBearerFetch(const SSettingKey& name, const SSettingKey& digest,
                                       std::function<bool(const CDownloadResult*)> handler) {
  Json::Value body(Json::objectValue);
  body["login_name"] = WideToUtf8(GetAppSettings()->ReadString(name));
  body["password"] = WideToUtf8(GetAppSettings()->ReadString(digest));
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"GetBearerTokens: %ls", GetAppSettings()->ReadString(name).c_str());
  return Send(L"POST", PlatformHosts().ucHost, kBearerTokensPath, kJsonTypeLine, Json::writeString(compact, body),
              kUserCentrePort, std::move(handler));
}

bool CZVCloudUser::GetBearerTokens(int refresh) {
  std::function<bool(const CDownloadResult*)> handler = [this, refresh](const CDownloadResult* reply) {
    return OnGetBearerTokensResponse(reply, refresh);
  };
  return SendBearerFetch(setting::kBearerAccountName, setting::kBearerAccountDigest,
                         refresh == 0 ? InChain(std::move(handler)) : std::move(handler)) != 0;
}

bool CZVCloudUser::OnGetBearerTokensResponse(const CDownloadResult* reply, int refresh) {
  LogReply(L"OnGetBearerTokensResponse", 0, replyStage, reply);
  if (IsEmptyReply(reply)) {
    return false;
  }
  Json::Value root;
  CHttpDelegateList& list = listeners[kSessionLoginListeners];
  if (!ParseReplyObject(reply, root) || (!IsRefusal(root) && TextMember(root, "access_token").empty())) {
    FailUnreadable(list, reply);
    return false;
  }
  if (IsRefusal(root)) {
    const std::wstring keptName = lastErrorName;
    const std::wstring keptText = lastErrorText;
    Fail(list, reply, root);
    if (refresh != 0) {
      lastErrorName = keptName;
      lastErrorText = keptText;
    }
    return false;
  }
  bearerToken = TextMember(root, "access_token");
  GetAppSettings()->WriteString(setting::kBearerTokens, bearerToken);
  if (refresh != 0) {
    lastRequestOk = 1;
    return true;
  }
  SendSessionTokenInfo();
  return true;
}

void CZVCloudUser::SendSessionTokenInfo() {
  const std::wstring path = L"/v0.1/get_token_info?session_id=" + UrlEncodeComponent(WideToUtf8(ssoSessionId));
  const SLoginRoute route = RouteOf(kSessionLogin);
  SendInChain(L"GET", PlatformHosts().ssoHost, path, Utf8ToWide(MakeBearerHeader(WideToUtf8(bearerToken))), "",
              kSecurePort, [this, route](const CDownloadResult* reply) { return OnLoginResponse(route, reply); });
}

bool CZVCloudUser::GetLCBearerTokens(const CHttpDelegateBase& listener) {
  if (listener.Function() != nullptr) {
    SetListener(kLcTokenListeners, listener);
  }
  return SendBearerFetch(setting::kLCAccountName, setting::kLCAccountDigest, [this](const CDownloadResult* reply) {
           return OnGetLCBearerTokensResponse(reply);
         }) != 0;
}

void CZVCloudUser::GetLCBearerTokens(std::function<void(int)> done) {
  m_lcTokenDone = std::move(done);
  CHttpDelegateStatic none(nullptr);
  if (!GetLCBearerTokens(none)) {
    FireLcTokenListeners(false);
  }
}

bool CZVCloudUser::OnGetLCBearerTokensResponse(const CDownloadResult* reply) {
  LogReply(L"OnGetLCBearerTokensResponse", 0, replyStage, reply);
  // An empty answer is a failure too: the requests parked for the token wait on this answer.
  Json::Value root;
  const bool parsed = ParseReplyObject(reply, root);
  const std::wstring token = parsed && !IsRefusal(root) ? TextMember(root, "access_token") : std::wstring();
  if (token.empty()) {
    FireLcTokenListeners(false);
    return false;
  }
  lcBearerToken = token;
  GetAppSettings()->WriteString(setting::kLCBearerTokens, lcBearerToken);
  FireLcTokenListeners(true);
  return true;
}

void CZVCloudUser::FireLcTokenListeners(bool success) {
  static int marker = 1;
  listeners[kLcTokenListeners].Fire(success ? &marker : nullptr);
  if (auto done = std::move(m_lcTokenDone)) {
    m_lcTokenDone = nullptr;
    done(success ? 1 : 0);
  }
}
