// Proof of who sends a cloud request: the MAC authorisation made with the
// session's MAC key over nonce, method, request URI and host, the password
// digest of the logins, and the user centre's clock that the nonces follow.
//
// One 64-bit millisecond clock of this computer stands on both sides of the
// clock estimate, so the nonce does not jump when a 32-bit tick count wraps.
#pragma once

#include <cstdint>
#include <string>

// MD5 of the code-page password followed by the deployment's salt, 32
// lower-case hex digits; empty for an empty password.
std::string DigestPassword(const std::string& ansiPassword);
std::string DigestPasswordWithSalt(const std::string& ansiPassword, const std::string& ansiSalt);

// The user centre's clock: its time at a login reply and this computer's
// millisecond tick when that reply was read.
struct SServerClock {
  int64_t serverTime = 0;   // seconds since 1970, UTC
  uint64_t serverTick = 0;  // 0: no estimate, the local clock is used
};

// "2016-12-01T08:00:00.000+0800" as UTC seconds (the offset's minutes count);
// false when the text is not in that form.
bool ParseServerTime(const std::string& text, int64_t& utcSeconds);

uint64_t MonotonicMilliseconds();
// Milliseconds since 1970 by the estimate, or by the local clock without one.
int64_t NonceMilliseconds(const SServerClock& clock, uint64_t nowTick);
// Five lower-case letters and three digits from the system's random source.
std::string MakeNonceSuffix();
std::string MakeNonce(const SServerClock& clock);

// "nonce LF method LF encoded URI LF host LF": the request URI as sent, with
// spaces, '+' and bytes above 127 percent-coded and everything else kept.
std::string NormalizeRequest(const std::string& nonce, const std::string& method, const std::string& requestUri,
                             const std::string& host);
// MAC id="<token>",nonce="<nonce>",mac="<base64 HMAC-SHA256>"
std::string MakeMacTokenWithNonce(const std::string& accessToken, const std::string& macKey, const std::string& nonce,
                                  const std::string& method, const std::string& requestUri, const std::string& host);
std::string MakeBearerHeader(const std::string& token);
