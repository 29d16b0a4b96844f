// The addresses of an outside-account login: each provider's authorisation
// page, which sends the teacher through the user centre's single sign-on back
// to the program's callback address, and what a navigated address means.
// Only an address that begins with the callback prefix (https, host and
// path) is a callback, since it carries a session or a token; values are
// taken from pairs whose key is exactly the one asked for, percent-decoded.
// Pure functions of their inputs.
#pragma once

#include <string>

enum EOutsideProvider { kWeibo = 1, kQq = 2, kMakerAccount = 3, kWeChat = 4, kRegionalPlatform = 6 };

struct SOutsideLoginHosts {
  std::wstring ssoHost;
  std::wstring chapterHost;
  std::wstring authHost;  // the provider's
  std::wstring clientId;  // the provider's id of the program
};

// Empty for a provider that is not one of the five.
std::wstring BuildProviderPage(int provider, const SOutsideLoginHosts& hosts);

struct SOutsideCallback {
  bool isCallback = false;
  std::wstring sessionId;  // set: log in with the single sign-on session
  std::wstring token;      // with userId: log in with the outside token
  std::wstring userId;
};
SOutsideCallback ParseOutsideCallback(const std::wstring& address, const std::wstring& chapterHost);

// The single sign-on sent the teacher back to its own login page, or refused the attempt.
bool IsOutsideLoginTurnedBack(const std::wstring& address, const std::wstring& ssoHost,
                              const std::wstring& chapterHost);
