// A login handed over from the connected phone app. The phone is another
// device on the classroom's network: what it sends is checked with the user
// centre before this computer signs anything with it.
#include <ctime>

#include "account/client/reply_reading.h"
#include "account/client/zv_cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"

namespace {

constexpr int kUserCentrePort = 443;
constexpr size_t kMaxOrgIdDigits = 19;

// Decimal digits only; 0 when the text is not a number that fits.
uint64_t ParseOrgId(const std::wstring& text) {
  if (text.empty() || text.size() > kMaxOrgIdDigits || text.find_first_not_of(L"0123456789") != std::wstring::npos) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"org id have invalid value");
    return 0;
  }
  return std::stoull(text);
}

}  // namespace

int CZVCloudUser::MobileLogin(CByteStream* handover, const CHttpDelegateBase& listener) {
  lastErrorText.clear();
  if (userId != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CZVCloudUser::MobileLogin, user login already!");
    return 1;
  }
  if (handover == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CZVCloudUser::MobileLogin, in param valid!");
    return 0;
  }
  SetListener(kPhoneLoginListeners, listener);
  SHandover offered;
  offered.userName = handover->ReadWString();
  offered.userId = static_cast<uint32_t>(handover->ReadInt());
  if (offered.userId == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CZVCloudUser::MobileLogin, userid is error:%d", 0);
    return 0;
  }
  offered.macKey = handover->ReadWString();
  offered.accessToken = handover->ReadWString();
  offered.realName = handover->ReadWString();
  offered.gender = handover->ReadWString();
  offered.subjects = handover->ReadWString();
  offered.orgName = handover->ReadWString();
  const std::wstring orgIdText = handover->ReadWString();
  offered.orgId = ParseOrgId(orgIdText);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CZVCloudUser::MobileLogin, user id:%u", offered.userId);
  if (offered.accessToken.empty() || offered.macKey.empty() || orgIdText.empty()) {
    return 0;
  }
  const std::wstring& host = PlatformHosts().ucHost;
  const std::wstring path = L"/v0.93/users/" + std::to_wstring(offered.userId);
  const std::string signature =
      MakeMacTokenWithNonce(WideToAnsi(offered.accessToken), WideToUtf8(offered.macKey), ::MakeNonce({}), "GET",
                            WideToUtf8(path), WideToUtf8(host.substr(0, host.find(L':'))));
  StartChain();
  m_pendingHandover = offered;
  const uint32_t taskId =
      SendInChain(L"GET", host, path, L"Content-Type: application/json\r\nAuthorization: " + Utf8ToWide(signature),
                  "", kUserCentrePort, [this](const CDownloadResult* reply) { return OnHandoverCheckResponse(reply); });
  if (taskId == 0) {
    m_pendingHandover.reset();
    return 0;
  }
  return 1;
}

bool CZVCloudUser::OnHandoverCheckResponse(const CDownloadResult* reply) {
  if (!m_pendingHandover) {
    return false;
  }
  const SHandover offered = std::move(*m_pendingHandover);
  m_pendingHandover.reset();
  Json::Value root;
  if (!ParseReplyObject(reply, root) || UserIdMember(root, "user_id") != offered.userId) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CZVCloudUser::MobileLogin, hand-over refused");
    FailUnreadable(listeners[kPhoneLoginListeners], reply);
    return false;
  }
  AdoptHandover(offered);
  CDownloadResult adopted;
  listeners[kPhoneLoginListeners].Fire(&adopted);
  // The check's answer is the user information: the chain goes on from there.
  OnUserInfoResponse(RouteOf(kPhoneLogin), reply);
  CheckBearerTokens(1);
  handoverTime = std::time(nullptr);
  loginSource = 5;
  return true;
}

void CZVCloudUser::AdoptHandover(const SHandover& handover) {
  ClearLoginInfo();
  freeMode = 0;
  userName = handover.userName;
  userId = handover.userId;
  realName = handover.realName;
  gender = handover.gender;
  subjects = handover.subjects;
  nodeName = handover.orgName;
  orgId = handover.orgId;
  macKey = handover.macKey;
  accessToken = handover.accessToken;
  accountOrgName = PlatformHosts().userCenterOrg;
  nickName = handover.userName;
  replyStage = 1;
}
