/*
 * Signs one request by joining a fresh nonce, the method and the two halves of the URL into a
 * text, which is keyed with macKey and sent beside the token. The nonce travels in the header as
 * well as in the signed text, so the receiver can rebuild that text.
 */
#include "net/cssdk/uc_auth.h"

#include <time.h>

#include "core/hash/base64.h"
#include "core/hash/hmac_sha256.h"
#include "core/text/random_string.h"
#include "net/path_text_util.h"

namespace cssdk {
namespace {

constexpr size_t kNonceRandomLength = 8;

uint64_t UptimeMillis() {
  // CLOCK_BOOTTIME also counts time spent suspended; 12 s and 345678901 ns give 12345.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

}  // namespace

UcAuth& UcAuth::GetInstance() {
  static UcAuth instance;
  return instance;
}

uint64_t UcAuth::NowMillis() const {
  const uint64_t clock = m_clock ? m_clock() : UptimeMillis();
  // A negative offset wraps as unsigned, and the sum wraps back: clock 10000 with offset -3 gives
  // 7000.
  return clock + static_cast<uint64_t>(serverTimeOffset * 1000);
}

HostAndPath SplitHostAndPath(const std::string& url) {
  const size_t slashes = url.find("//");
  if (slashes == std::string::npos) {
    return {};
  }
  const size_t hostStart = slashes + 2;
  const size_t pathStart = url.find('/', hostStart);
  if (pathStart == std::string::npos) {
    return {url.substr(hostStart), {}};
  }
  return {url.substr(hostStart, pathStart - hostStart), url.substr(pathStart)};
}

std::string MakeMacNonce(const UcAuth& credentials) {
  return UInt64ToDecimalString(credentials.NowMillis()) + ":" + RandomString(kNonceRandomLength);
}

std::string MakeMacAuthorizationWithNonce(const std::string& method, const UcAuth& credentials,
                                          const std::string& url, const std::string& nonce) {
  if (credentials.macKey.empty() || credentials.accessToken.empty()) {
    return {};
  }
  const HostAndPath target = SplitHostAndPath(url);
  const std::string signedText = nonce + "\n" + method + "\n" + target.path + "\n" + target.host + "\n";
  const std::string digest = HmacSha256ToString(credentials.macKey, signedText);
  const std::string mac = Base64EncodeBytes(digest.data(), digest.size());
  return "Authorization: MAC id=\"" + credentials.accessToken + "\",nonce=\"" + nonce + "\",mac=\"" + mac + "\"";
}

std::string MakeMacAuthorization(const std::string& method, const UcAuth& credentials, const std::string& url) {
  // Checked here too, so no nonce is made without credentials.
  if (credentials.macKey.empty() || credentials.accessToken.empty()) {
    return {};
  }
  return MakeMacAuthorizationWithNonce(method, credentials, url, MakeMacNonce(credentials));
}

}  // namespace cssdk
