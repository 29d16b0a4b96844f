// Requests that create and maintain accounts rather than log in.

#include "account/client/account_settings.h"
#include "account/client/reply_reading.h"
#include "account/client/user_action_result.h"
#include "account/client/zv_cloud_user.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "core/hash/rsa_public_key.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "net/secure_transport.h"
#include "platform/dui/language.h"
#include "platform/win/clock.h"

namespace {

constexpr int kUserCentrePort = 443;
constexpr int kServicePort = 80;
const wchar_t kJsonTypeLine[] = L"Content-Type: application/json";

std::string Compact(const Json::Value& body) {
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  return Json::writeString(compact, body);
}

using Reply = const CDownloadResult*;

}  // namespace

// The configured key; PEM line breaks may be written as "\n" in the setting.
std::string CZVCloudUser::EncryptPassword(const std::wstring& password) const {
  std::wstring pem = GetAppSettings()->ReadString(setting::kAccountRsaPublicKey);
  for (size_t at = pem.find(L"\\n"); at != std::wstring::npos; at = pem.find(L"\\n", at + 1)) {
    pem.replace(at, 2, L"\n");
  }
  EVP_PKEY* key = nullptr;
  LoadRsaPublicKey(WideToUtf8(pem), key);
  const std::string sealed = key != nullptr ? RsaEncryptToBase64(WideToAnsi(password), key) : std::string();
  FreeRsaKey(key);
  return sealed;
}

void CZVCloudUser::StartAccountRequest() {
  lastRequestOk = 0;
  lastErrorName.clear();
  lastErrorText.clear();
}

void CZVCloudUser::TakeRefusal(const Json::Value& refusal) {
  lastErrorName = TextMember(refusal, "code");
  if (!GetUCErrorText(GetAppSettings(), lastErrorName, lastErrorText)) {
    lastErrorText = TextMember(refusal, "message");
  }
}

bool CZVCloudUser::Register(const std::wstring& account, const std::wstring& password, const std::wstring& checkCode,
                            const CHttpDelegateBase& listener) {
  StartAccountRequest();
  // A password the key cannot take whole could never log in: it is refused, not cut.
  const std::string sealed = EncryptPassword(password);
  if (sealed.empty()) {
    return false;
  }
  SetListener(kRegisterListeners, listener);
  Json::Value body(Json::objectValue);
  body["account"] = WideToUtf8(account);
  body["password"] = sealed;
  body["check_code"] = WideToUtf8(checkCode);
  body["role_type"] = "1";
  body["cookie"] = "JSESSIONID=" + WideToUtf8(checkCodeSessionId);
  return Send(L"POST", PlatformHosts().orvashowHost, L"/v0.1/c/users", kJsonTypeLine, Compact(body), kSecurePort,
              [this](Reply reply) { return OnRegisterResponse(reply); }) != 0;
}

bool CZVCloudUser::OnRegisterResponse(const CDownloadResult* reply) {
  registerOk = 0;
  Json::Value root;
  if (reply != nullptr && reply->code == 0 && IsEmptyReply(reply)) {
    registerOk = 1;
  } else if (!ParseReplyObject(reply, root)) {
    lastErrorText = DuiLib::CLanguage::GetText(kUnreadableReplyText).Str();
  } else if (root.isMember("user_id")) {
    registerOk = 1;
  } else {
    TakeRefusal(root["cause"].isObject() ? root["cause"] : root);
  }
  listeners[kRegisterListeners].Fire(const_cast<CDownloadResult*>(reply));
  return registerOk == 1;
}

void CZVCloudUser::GetCheckCode(const CHttpDelegateBase& listener) {
  StartAccountRequest();
  checkCodeSessionId = Utf8ToWide(NewGuidString());
  SetListener(kCheckCodeListeners, listener);
  Send(L"GET", PlatformHosts().userHost, L"/check_code", L"Cookie: JSESSIONID=" + checkCodeSessionId, "", kSecurePort,
       [this](Reply reply) { return OnCheckCodeResponse(reply); });
}

bool CZVCloudUser::OnCheckCodeResponse(const CDownloadResult* reply) {
  if (reply == nullptr || reply->code != 0) {
    listeners[kCheckCodeListeners].Fire(const_cast<CDownloadResult*>(reply));
    return false;
  }
  // A body that is not a picture clears the image instead of showing a stale or foreign file.
  const std::string body(reply->data != nullptr ? reply->data : "", reply->data != nullptr ? reply->length : 0);
  CDownloadResult saved = *reply;
  saved.path = StartsLikePicture(body) ? m_checkCodeFile.Replace(body) : std::wstring();
  if (saved.path.empty()) m_checkCodeFile.Remove();
  lastRequestOk = saved.path.empty() ? 0 : 1;
  listeners[kCheckCodeListeners].Fire(&saved);
  return true;
}

void CZVCloudUser::CheckLoginNameExists(const std::wstring& loginName, const CHttpDelegateBase& listener) {
  StartAccountRequest();
  loginNameExists = 0;
  SetListener(kLoginNameListeners, listener);
  Send(L"GET", PlatformHosts().userHost,
       L"/v0.1/users/actions/loginname_exists?login_name=" + UrlEncodeComponent(WideToUtf8(loginName)), L"", "",
       kServicePort, [this](Reply reply) {
         Json::Value root;
         if (ParseReplyObject(reply, root)) {
           lastRequestOk = 1;
           loginNameExists = root["exists"].isBool() && root["exists"].asBool() ? 1 : 0;
         }
         listeners[kLoginNameListeners].Fire(const_cast<CDownloadResult*>(reply));
         return true;
       });
}

uint32_t CZVCloudUser::SendAccountAction(const std::wstring& method, const std::wstring& path,
                                         const std::wstring& headers, const Json::Value& body,
                                         const CHttpDelegateBase& listener, EAccountAction action) {
  if (CCloudRequestList::GetInstance()->Engine() == nullptr) {
    return 0;
  }
  SetListener(kAccountActionListeners, listener);
  // Account actions carry passwords, check codes and the check-code session.
  return Send(method, PlatformHosts().userHost, path, headers, Compact(body), kSecurePort,
              [this, action](Reply reply) { return OnAccountActionResponse(reply, action); });
}

bool CZVCloudUser::ConfirmAccount(const std::wstring& loginName, const std::wstring& checkCode,
                                  const CHttpDelegateBase& listener) {
  Json::Value body(Json::objectValue);
  body["login_name"] = WideToUtf8(loginName);
  body["check_code"] = WideToUtf8(checkCode);
  return SendAccountAction(L"POST", L"/v0.1/users/actions/confirm_account",
                           std::wstring(kJsonTypeLine) + L"\r\nCookie: JSESSIONID=" + checkCodeSessionId, body,
                           listener, kConfirmAccount) != 0;
}

bool CZVCloudUser::SendResetPasswordSms(const std::wstring& mobileNumber, const CHttpDelegateBase& listener) {
  Json::Value body(Json::objectValue);
  body["mobile"] = WideToUtf8(mobileNumber);
  return SendAccountAction(L"POST", L"/v0.1/users/actions/send_reset_password_sms", kJsonTypeLine, body, listener,
                           kSendResetCode) != 0;
}

bool CZVCloudUser::SendResetPasswordEmail(const std::wstring& address, const CHttpDelegateBase& listener) {
  Json::Value body(Json::objectValue);
  body["email"] = WideToUtf8(address);
  return SendAccountAction(L"POST", L"/v0.1/users/actions/send_reset_password_email", kJsonTypeLine, body, listener,
                           kSendResetCode) != 0;
}

bool CZVCloudUser::ResetPassword(const std::wstring& loginName, const std::wstring& code, const char* codeType,
                                 const CHttpDelegateBase& listener) {
  Json::Value body(Json::objectValue);
  body["login_name"] = WideToUtf8(loginName);
  body["check_code_type"] = codeType;
  body["check_code"] = WideToUtf8(code);
  return SendAccountAction(L"PUT", L"/v0.1/users/actions/reset_password", kJsonTypeLine, body, listener,
                           kResetPassword) != 0;
}

bool CZVCloudUser::ResetPasswordByMobile(const std::wstring& loginName, const std::wstring& code,
                                         const CHttpDelegateBase& listener) {
  return ResetPassword(loginName, code, "mobile", listener);
}

bool CZVCloudUser::ResetPasswordByEmail(const std::wstring& loginName, const std::wstring& code,
                                        const CHttpDelegateBase& listener) {
  return ResetPassword(loginName, code, "email", listener);
}

bool CZVCloudUser::ModifyPasswordByTempPwd(const std::wstring& loginName, const std::wstring& newPassword,
                                           const std::wstring& tempPassword, const CHttpDelegateBase& listener) {
  const std::string sealed = EncryptPassword(newPassword);
  if (sealed.empty()) {
    return false;
  }
  Json::Value body(Json::objectValue);
  body["login_name"] = WideToUtf8(loginName);
  body["new_password"] = sealed;
  body["temppwd"] = WideToUtf8(tempPassword);
  return SendAccountAction(L"PUT", L"/v0.1/users/actions/modify_password_bytemppwd", kJsonTypeLine, body, listener,
                           kModifyByTempPassword) != 0;
}

bool CZVCloudUser::OnAccountActionResponse(const CDownloadResult* reply, EAccountAction action) {
  CUserActionResult result;
  result.status = reply != nullptr ? reply->code : -1;
  CHttpDelegateList& list = listeners[kAccountActionListeners];
  Json::Value root;
  if (IsEmptyReply(reply)) {
    list.Fire(&result);
    return true;
  }
  if (!ParseReplyObject(reply, root)) {
    // Every kind is told, so a pane waiting on the answer never stays disabled.
    result.status = result.status != 0 ? result.status : kUnreadableActionStatus;
    list.Fire(&result);
    return false;
  }
  const Json::Value* refusal = nullptr;
  if (action == kResetPassword && root["cause"].isObject()) {
    refusal = &root["cause"];
  } else if (IsRefusal(root)) {
    refusal = &root;
  }
  if (refusal != nullptr) {
    result.code = TextMember(*refusal, "code");
    if (!GetUCErrorText(GetAppSettings(), result.code, result.message)) {
      result.message = TextMember(*refusal, "message");
    }
  } else if (action == kConfirmAccount && root.isMember("login_name")) {
    result.loginName = TextMember(root, "login_name");
    result.email = TextMember(root, "email");
    result.mobile = TextMember(root, "mobile");
  } else if (action == kResetPassword) {
    result.tempPassword = TextMember(root, "temppwd");
  }
  list.Fire(&result);
  return true;
}

uint32_t CZVCloudUser::ModifyPassword(const std::wstring& oldPassword, const std::wstring& newPassword,
                                      const CHttpDelegateBase& listener) {
  StartAccountRequest();
  if (CCloudRequestList::GetInstance()->Engine() == nullptr) {
    return 0;
  }
  SetListener(kModifyPasswordListeners, listener);
  Json::Value body(Json::objectValue);
  body["old_password"] = DigestPassword(WideToAnsi(oldPassword));
  body["new_password"] = DigestPassword(WideToAnsi(newPassword));
  const std::wstring& host = PlatformHosts().ucHost;
  const std::wstring path = L"/v0.93/users/" + std::to_wstring(userId) + L"/password/actions/modify";
  return Send(L"PUT", host, path, SignedJsonHeaders(host, path, L"PUT"), Compact(body), kUserCentrePort,
              [this](Reply reply) { return OnModifyPasswordResponse(reply); });
}

bool CZVCloudUser::OnModifyPasswordResponse(const CDownloadResult* reply) {
  modifyPasswordOk = 0;
  Json::Value root;
  if (reply != nullptr && reply->code == 0 && IsEmptyReply(reply)) {
    modifyPasswordOk = 1;
  } else if (!ParseReplyObject(reply, root)) {
    lastErrorText = DuiLib::CLanguage::GetText(kUnreadableReplyText).Str();
  } else if (IsRefusal(root)) {
    TakeRefusal(root);
  } else {
    modifyPasswordOk = 1;
  }
  listeners[kModifyPasswordListeners].Fire(const_cast<CDownloadResult*>(reply));
  return modifyPasswordOk == 1;
}

int CZVCloudUser::ApplyLibraryAuthorization(const CHttpDelegateBase& listener, uint64_t schoolId, int role,
                                            const std::wstring& remark) {
  if (CCloudRequestList::GetInstance()->Engine() == nullptr || userId == 0) {
    return 0;
  }
  listeners[kLibraryAuthorizationListeners].Clear();
  listeners[kLibraryAuthorizationListeners].Add(listener);
  Json::Value body(Json::objectValue);
  if (schoolId != 0) {
    body["library"] = "school";
    body["school_id"] = static_cast<Json::UInt64>(schoolId);
  } else {
    body["library"] = "area";
    body["area_code"] = 0;
  }
  static const char* const kRoles[] = {"powerUser", "user", "guest"};
  if (role >= 0 && role < 3) {
    body["role"] = kRoles[role];
  }
  if (!remark.empty()) {
    body["remark"] = WideToUtf8(remark);
  }
  const std::wstring& host = PlatformHosts().adminHost;
  const std::wstring path = L"/v06/libraries/" + std::to_wstring(userId) + L"/authorizations";
  return Send(L"POST", host, path, SignedJsonHeaders(host, path, L"POST"), Compact(body), kSecurePort,
              [this](Reply reply) {
                CDownloadResult told = *reply;
                Json::Value root;
                std::string message;
                if (ParseReplyObject(reply, root) && IsRefusal(root)) {
                  message = root["message"].isString() ? root["message"].asString() : std::string();
                  told.code = 5;
                  told.listener = message.data();
                }
                listeners[kLibraryAuthorizationListeners].Fire(&told);
                return true;
              }) != 0
             ? 1
             : 0;
}

uint32_t CZVCloudUser::UpdateUserInfo(const CHttpDelegateBase& listener, const std::string& jsonBody) {
  if (CCloudRequestList::GetInstance()->Engine() == nullptr || userId == 0) {
    return 0;
  }
  listeners[kUpdateUserInfoListeners].Clear();
  listeners[kUpdateUserInfoListeners].Add(listener);
  const std::wstring& host = PlatformHosts().ucHost;
  const std::wstring path = L"/v0.93/users/" + std::to_wstring(userId);
  return Send(L"PATCH", host, path, SignedJsonHeaders(host, path, L"PATCH"), jsonBody, kUserCentrePort,
              [this](Reply reply) { return OnUpdateUserInfoResponse(reply); });
}

bool CZVCloudUser::OnUpdateUserInfoResponse(const CDownloadResult* reply) {
  CDownloadResult told = *reply;
  Json::Value root;
  const bool parsed = ParseReplyObject(reply, root);
  if (told.code == 0 && !(parsed && root["user_id"].isIntegral() && !root["user_id"].isBool() &&
                          root["user_id"].asLargestInt() != 0)) {
    told.code = 1;
  }
  listeners[kUpdateUserInfoListeners].Fire(&told);
  return parsed;
}
