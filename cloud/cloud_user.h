// What the cloud requests need of the signed-in account: whether someone is
// signed in, the MAC authorisation over a request, the lifecycle service token
// and its refresh, and the login answer that the local question server is
// handed as the session. The user-centre client implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ICloudUser {
 public:
  virtual ~ICloudUser() = default;
  virtual uint32_t UserId() const = 0;
  // "Authorization: MAC ..." without a line end.
  virtual std::string MakeAuthorizationHeader(const std::string& host, const std::string& path,
                                              const std::string& method) const = 0;
  virtual std::wstring GetLCBearerToken() const = 0;
  // Asks for a new lifecycle token; done(1) once it is stored, done(0) on failure.
  virtual void GetLCBearerTokens(std::function<void(int)> done) = 0;
  // The whole text of the last login answer; empty while nobody logged in.
  virtual std::wstring LoginAnswer() const { return {}; }
  // When that login was, as UTC "%Y-%m-%dT%H:%M:%S.000+0000".
  virtual std::wstring LoginTime() const { return {}; }
};
