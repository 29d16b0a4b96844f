// What the transfer engine needs to know about the cloud it talks to: which
// host's replies it may keep, whether a reply refused the service token, and
// the token to send again. The cloud layer above implements it; without one,
// no reply is stored and none counts as a token error.
#pragma once

#include <string>

class IHttpTaskPolicy {
 public:
  virtual ~IHttpTaskPolicy() = default;
  virtual std::wstring ResourcePlatformHost() const = 0;
  virtual bool IsAuthTokenErrorResponse(const char* reply, const std::wstring& host) const = 0;
  virtual std::wstring CurrentBearerToken() const = 0;
};
