// What the cloud requests need of the signed-in account: whether someone is
// signed in, the MAC authorisation over a request, the lifecycle service token
// and its refresh. The user-centre client implements it.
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
};
