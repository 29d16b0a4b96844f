#include "account/client/request_signing.h"

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "account/client/account_settings.h"
#include "app/settings/app_settings.h"
#include "core/hash/base64.h"
#include "core/hash/hmac_sha256.h"
#include "core/hash/md5.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

std::string DigestPasswordWithSalt(const std::string& ansiPassword, const std::string& ansiSalt) {
  if (ansiPassword.empty()) {
    return {};
  }
  return CMD5(ansiPassword + ansiSalt).ToString();
}

std::string DigestPassword(const std::string& ansiPassword) {
  return DigestPasswordWithSalt(ansiPassword, WideToAnsi(GetAppSettings()->ReadString(setting::kPasswordSalt)));
}

bool ParseServerTime(const std::string& text, int64_t& utcSeconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  char separator[8] = {};
  char sign[2] = {};
  char offset[8] = {};
  if (std::sscanf(text.c_str(), "%d-%d-%d%7[^0-9]%d:%d:%d.%d%1[+-]%7s", &year, &month, &day, separator, &hour,
                  &minute, &second, &fraction, sign, offset) != 10) {
    return false;
  }
  // "hhmm": whole hours and minutes, both counted.
  const std::string offsetText(offset);
  if (offsetText.size() != 4 || offsetText.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const int offsetValue = std::stoi(offsetText);
  if (offsetValue > 2400 || offsetValue % 100 >= 60) {
    return false;
  }
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  const int64_t offsetSeconds = (offsetValue / 100) * 3600 + (offsetValue % 100) * 60;
  utcSeconds = static_cast<int64_t>(timegm(&fields)) + (sign[0] == '+' ? -offsetSeconds : offsetSeconds);
  return true;
}

uint64_t MonotonicMilliseconds() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t NonceMilliseconds(const SServerClock& clock, uint64_t nowTick) {
  if (clock.serverTick == 0) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  return clock.serverTime * 1000 + static_cast<int64_t>(nowTick - clock.serverTick);
}

namespace {

// Eight bytes of the system's random source. They are drawn a block at a
// time: one draw per signature costs as much as the HMAC itself.
void TakeRandomBytes(uint8_t (&random)[8]) {
  thread_local uint8_t pool[512];
  thread_local size_t used = sizeof(pool);
  if (used == sizeof(pool)) {
    if (RAND_bytes(pool, sizeof(pool)) != 1) {
      RAND_bytes(random, sizeof(random));
      return;
    }
    used = 0;
  }
  std::copy_n(pool + used, sizeof(random), random);
  std::fill_n(pool + used, sizeof(random), 0);
  used += sizeof(random);
}

}  // namespace

std::string MakeNonceSuffix() {
  uint8_t random[8] = {};
  TakeRandomBytes(random);
  std::string suffix(8, '\0');
  for (int i = 0; i < 5; ++i) suffix[i] = static_cast<char>('a' + random[i] % 26);
  for (int i = 5; i < 8; ++i) suffix[i] = static_cast<char>('0' + random[i] % 10);
  return suffix;
}

std::string MakeNonce(const SServerClock& clock) {
  return std::to_string(NonceMilliseconds(clock, MonotonicMilliseconds())) + ":" + MakeNonceSuffix();
}

std::string NormalizeRequest(const std::string& nonce, const std::string& method, const std::string& requestUri,
                             const std::string& host) {
  // Most URIs hold nothing to code: they skip the round through wide text.
  const bool plain = std::none_of(requestUri.begin(), requestUri.end(), [](char c) {
    return c == ' ' || c == '+' || static_cast<unsigned char>(c) >= 0x80;
  });
  const std::string uri = plain ? requestUri : WideToUtf8(UrlEncode(requestUri, true));
  std::string text;
  text.reserve(nonce.size() + method.size() + uri.size() + host.size() + 4);
  text.append(nonce).append(1, '\n').append(method).append(1, '\n').append(uri).append(1, '\n').append(host).append(1, '\n');
  return text;
}

std::string MakeMacTokenWithNonce(const std::string& accessToken, const std::string& macKey, const std::string& nonce,
                                  const std::string& method, const std::string& requestUri, const std::string& host) {
  const std::string text = NormalizeRequest(nonce, method, requestUri, host);
  const auto signature = HmacSha256(macKey.data(), macKey.size(), text.data(), text.size());
  std::string line;
  line.reserve(accessToken.size() + nonce.size() + 72);
  line.append("MAC id=\"").append(accessToken).append("\",nonce=\"").append(nonce).append("\",mac=\"");
  line.append(Base64EncodeBytes(signature.data(), signature.size())).append(1, '"');
  return line;
}

std::string MakeBearerHeader(const std::string& token) { return "Authorization: Bearer \"" + token + "\""; }
