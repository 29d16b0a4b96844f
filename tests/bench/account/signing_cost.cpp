// What signing a request costs beyond its one HMAC: the session's whole
// authorisation line (nonce with its random suffix, URI coding, HMAC, base64)
// against a bare HMAC-SHA256 of the same normalised text. Prints both times
// per call and their ratio; the goal is at most 2.
#include <chrono>
#include <cstdio>
#include <string>

#include "account/client/request_signing.h"
#include "core/hash/hmac_sha256.h"

namespace {

constexpr int kCalls = 200000;
const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kUri = "/v0.6/teachingmaterials/actions/query?&include=TI,EDU,CG&category=$F050005&limit=(0,20)";
const std::string kHost = "lc.example.test";

template <typename Work>
double NanosecondsPerCall(Work work) {
  const auto start = std::chrono::steady_clock::now();
  size_t sink = 0;
  for (int i = 0; i < kCalls; ++i) sink += work();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%zu\r", sink % 10);
  return std::chrono::duration<double, std::nano>(elapsed).count() / kCalls;
}

}  // namespace

int main() {
  const SServerClock clock{1480550400, MonotonicMilliseconds()};
  const std::string text = NormalizeRequest(MakeNonce(clock), "GET", kUri, kHost);
  const double bare = NanosecondsPerCall([&] { return HmacSha256(kKey.data(), kKey.size(), text.data(), text.size())[0]; });
  const double whole = NanosecondsPerCall(
      [&] { return MakeMacTokenWithNonce("TOKEN", kKey, MakeNonce(clock), "GET", kUri, kHost).size(); });
  std::printf("bare HMAC %.0f ns, authorisation line %.0f ns, ratio %.2f\n", bare, whole, whole / bare);
  return 0;
}
