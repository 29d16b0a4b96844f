// What signing a request costs beyond its one HMAC: the session's whole
// authorisation line (token and key narrowed, nonce with its random suffix,
// URI coding, HMAC, base64) against a bare HMAC-SHA256 of the same normalised
// text. Prints both times per call and their ratio; the goal is at most 2.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "account/client/request_signing.h"
#include "account/client/zv_cloud_user.h"
#include "core/hash/hmac_sha256.h"

namespace {

constexpr int kCalls = 200000;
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
  // The session reads its settings from a program folder: a fresh one.
  const auto home = std::filesystem::temp_directory_path() / ("signing-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("ORVASHOW_HOME", home.c_str(), 1);
  {
    CZVCloudUser session;
    session.macKey = L"0123456789abcdef0123456789abcdef";
    session.accessToken = L"7F3A9C2E5B8D4F1A6C0E9B3D7A5F2C8E";
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string text = NormalizeRequest(session.MakeNonce(), "GET", kUri, kHost);
    const double bare =
        NanosecondsPerCall([&] { return HmacSha256(key.data(), key.size(), text.data(), text.size())[0]; });
    const double whole = NanosecondsPerCall([&] { return session.MakeAuthorizationHeader(kHost, kUri, "GET").size(); });
    std::printf("bare HMAC %.0f ns, authorisation line %.0f ns, ratio %.2f\n", bare, whole, whole / bare);
  }
  std::filesystem::remove_all(home);
  return 0;
}
