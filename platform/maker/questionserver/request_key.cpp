#include "platform/maker/questionserver/request_key.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace questionserver {

namespace {

constexpr const char* kCookieName = "question_key";
constexpr size_t kKeyBytes = 24;

// Compares in time that does not depend on where the texts differ.
bool SameKey(const std::string& key, const std::string& given) {
  if (key.empty() || given.size() != key.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < key.size(); ++i) difference |= static_cast<unsigned char>(key[i] ^ given[i]);
  return difference == 0;
}

std::string CookieValue(const httplib::Request& request) {
  const std::string cookies = request.get_header_value("Cookie");
  const std::string prefix = std::string(kCookieName) + "=";
  for (size_t start = 0; start < cookies.size();) {
    size_t end = cookies.find(';', start);
    if (end == std::string::npos) end = cookies.size();
    size_t first = cookies.find_first_not_of(' ', start);
    if (first != std::string::npos && first < end && cookies.compare(first, prefix.size(), prefix) == 0) {
      return cookies.substr(first + prefix.size(), end - first - prefix.size());
    }
    start = end + 1;
  }
  return "";
}

}  // namespace

std::string MakeRequestKey() {
  std::array<unsigned char, kKeyBytes> bytes{};
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  const bool read = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  if (!read) return "";
  std::string key;
  for (unsigned char byte : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    key += digits;
  }
  return key;
}

bool AdmitRequest(const std::string& key, const httplib::Request& request, httplib::Response& response) {
  if (SameKey(key, request.get_header_value(kKeyHeader)) || SameKey(key, CookieValue(request))) return true;
  if (!SameKey(key, request.get_param_value("key"))) return false;
  response.set_header("Set-Cookie", std::string(kCookieName) + "=" + key + "; Path=/; HttpOnly; SameSite=Strict");
  return true;
}

}  // namespace questionserver
