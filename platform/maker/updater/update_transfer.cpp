#include "platform/maker/updater/update_transfer.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <curl/curl.h>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

constexpr long kConnectSeconds = 15;
constexpr long kStalledSeconds = 60;  // below one byte a second for this long ends a transfer

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct SHeldBody {
  std::string bytes;
  size_t limit = 0;
};

size_t HoldBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<SHeldBody*>(user);
  if (body->bytes.size() + size * count > body->limit) return 0;
  body->bytes.append(data, size * count);
  return size * count;
}

struct SFileSink {
  std::FILE* file = nullptr;
  uint64_t written = 0;
  uint64_t limit = 0;
  const CUpdateTransfer::Progress* progress = nullptr;
  CURL* curl = nullptr;
};

size_t WriteFile(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<SFileSink*>(user);
  const size_t bytes = size * count;
  if (sink->written + bytes > sink->limit || std::fwrite(data, 1, bytes, sink->file) != bytes) return 0;
  sink->written += bytes;
  curl_off_t speed = 0;
  curl_easy_getinfo(sink->curl, CURLINFO_SPEED_DOWNLOAD_T, &speed);
  if (*sink->progress) (*sink->progress)(sink->written, static_cast<double>(speed));
  return bytes;
}

Curl Open(const std::string& url) {
  Curl curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return curl;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  return curl;
}

uint64_t SizeOf(const std::wstring& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(ToFsPath(file), error);
  return error ? 0 : size;
}

}  // namespace

CUpdateTransfer::CUpdateTransfer(std::wstring host) : m_host(std::move(host)) {}

std::string CUpdateTransfer::Url(const std::wstring& path) const { return "http://" + WideToUtf8(m_host + path); }

std::optional<std::string> CUpdateTransfer::Fetch(const std::wstring& path, size_t limit) const {
  Curl curl = Open(Url(path));
  if (!curl) return std::nullopt;
  SHeldBody body;
  body.limit = limit;
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &HoldBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(curl.get()) != CURLE_OK) return std::nullopt;
  return body.bytes;
}

bool CUpdateTransfer::Download(const std::wstring& path, const std::wstring& file, uint64_t size,
                               const Progress& progress) const {
  uint64_t kept = SizeOf(file);
  if (kept > size) kept = 0;
  Curl curl = Open(Url(path));
  if (!curl) return false;
  std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::fopen(WideToUtf8(file).c_str(), kept ? "ab" : "wb"),
                                                         &std::fclose);
  if (!out) return false;
  if (kept == size) return true;
  SFileSink sink{out.get(), kept, size, &progress, curl.get()};
  curl_easy_setopt(curl.get(), CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(kept));
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &WriteFile);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // A server that ignores the range sends the whole file after what we kept: start again once.
  if (code == CURLE_RANGE_ERROR || (kept > 0 && status == 200)) {
    out.reset();
    std::filesystem::remove(ToFsPath(file));
    return kept > 0 && Download(path, file, size, progress);
  }
  return code == CURLE_OK && sink.written == size;
}
