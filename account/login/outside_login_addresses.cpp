#include "account/login/outside_login_addresses.h"

#include <vector>

#include "account/login/text_pieces.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

const std::wstring kSecureScheme = L"https://";

std::wstring Encode(const std::wstring& text) { return UrlEncodeComponent(WideToUtf8(text)); }

// Where the single sign-on returns for this provider type, encoded as
// redirect_uri. Both legs go over https: the provider's code reaches the
// single sign-on, and the session it opens reaches the callback.
std::wstring RedirectValue(const SOutsideLoginHosts& hosts, const wchar_t* type) {
  const std::wstring fromWay = Encode(Encode(kSecureScheme + hosts.chapterHost));
  const std::wstring redirect = kSecureScheme + hosts.ssoHost + L"/redirect_third?sso_host=" + hosts.ssoHost +
                                L"&type=" + type + L"&fromway=" + fromWay;
  return Encode(redirect);
}

std::wstring CallbackPrefix(const std::wstring& chapterHost) {
  return kSecureScheme + chapterHost + L"/$sso/login_callback?";
}

// The decoded value of the last pair with exactly this key; empty without one.
std::wstring ValueOf(const std::vector<std::wstring>& pairs, const wchar_t* key, bool& found) {
  std::wstring value;
  found = false;
  for (const std::wstring& pair : pairs) {
    const size_t equals = pair.find(L'=');
    if (equals == std::wstring::npos || pair.compare(0, equals, key) != 0) continue;
    const size_t end = pair.find(L'=', equals + 1);
    value = UrlDecode(WideToUtf8(pair.substr(equals + 1, end == std::wstring::npos ? end : end - equals - 1)));
    found = true;
  }
  return value;
}

}  // namespace

std::wstring BuildProviderPage(int provider, const SOutsideLoginHosts& hosts) {
  const std::wstring id = Encode(hosts.clientId);
  switch (provider) {
    case kWeibo:
      return L"https://" + hosts.authHost + L"/oauth2/authorize?client_id=" + id +
             L"&forcelogin=true&redirect_uri=" + RedirectValue(hosts, L"sinawb");
    case kQq:
      return L"https://" + hosts.authHost + L"/oauth2.0/authorize?response_type=code&client_id=" + id +
             L"&redirect_uri=" + RedirectValue(hosts, L"qq");
    case kMakerAccount:
      return L"https://" + hosts.authHost + L"/Oauth2/Authorize?response_type=code&client_id=" + id +
             L"&redirect_uri=" + RedirectValue(hosts, L"zvup");
    case kWeChat:
      return L"https://" + hosts.authHost + L"/connect/qrconnect?appid=" + id + L"&redirect_uri=" +
             RedirectValue(hosts, L"weixin") + L"&response_type=code&scope=snsapi_login";
    case kRegionalPlatform:
      return L"http://" + hosts.authHost + L"/oauth/loginPage";
    default:
      return L"";
  }
}

SOutsideCallback ParseOutsideCallback(const std::wstring& address, const std::wstring& chapterHost) {
  SOutsideCallback callback;
  const std::wstring prefix = CallbackPrefix(chapterHost);
  if (address.compare(0, prefix.size(), prefix) != 0) return callback;
  callback.isCallback = true;
  std::wstring query = address.substr(prefix.size());
  query = query.substr(0, query.find(L'#'));
  const std::vector<std::wstring> pairs = AllPiecesBetween(query, L'&');
  bool found = false;
  // The first session id wins, as the single sign-on puts it first.
  for (const std::wstring& pair : pairs) {
    if (pair.rfind(L"session_id=", 0) == 0) {
      callback.sessionId = ValueOf({pair}, L"session_id", found);
      return callback;
    }
  }
  callback.token = ValueOf(pairs, L"token", found);
  callback.userId = ValueOf(pairs, L"user_id", found);
  return callback;
}

bool IsOutsideLoginTurnedBack(const std::wstring& address, const std::wstring& ssoHost,
                              const std::wstring& chapterHost) {
  return address == kSecureScheme + ssoHost + L"/?fromway=https%3A%2F%2F" + chapterHost + L"#/login" ||
         address.find(L"error_code=21330") != std::wstring::npos;
}
