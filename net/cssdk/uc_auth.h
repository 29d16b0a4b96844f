// The content service's MAC authorisation: the user-centre credentials it is
// made from (UcAuth, one per process) and the header line signed over one
// request. The program never fills the credentials, so its content-service
// requests carry their session in the address and no Authorization line;
// the signing is kept for a build that logs the SDK in.
//
// The nonce clock is the machine's uptime in milliseconds plus the server's
// offset, as the service's clients have always sent it; tests replace the
// clock. Credentials are set before requests start and read on the SDK's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cssdk {

class UcAuth {
 public:
  using Clock = std::function<uint64_t()>;  // milliseconds

  static UcAuth& GetInstance();

  std::string accessToken;
  std::string macKey;
  int64_t serverTimeOffset = 0;  // seconds

  uint64_t NowMillis() const;
  // An empty clock restores the uptime clock.
  void SetClock(Clock clock) { m_clock = std::move(clock); }

 private:
  Clock m_clock;
};

struct HostAndPath {
  std::string host;  // a port stays part of it
  std::string path;  // from the "/" after the host, query included
};
// Both empty without "//"; an empty path when nothing follows the host.
HostAndPath SplitHostAndPath(const std::string& url);

// "<clock>:<8 random characters>".
std::string MakeMacNonce(const UcAuth& credentials);

// The header line "Authorization: MAC id=...,nonce=...,mac=..." without line
// end, or an empty text when the token or the key is missing.
std::string MakeMacAuthorization(const std::string& method, const UcAuth& credentials, const std::string& url);
// The same with a given nonce: base64 of HMAC-SHA256 under the key over
// nonce, method, path and host, each followed by a line feed.
std::string MakeMacAuthorizationWithNonce(const std::string& method, const UcAuth& credentials,
                                          const std::string& url, const std::string& nonce);

}  // namespace cssdk
