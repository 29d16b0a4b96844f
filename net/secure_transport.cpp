/*
 * Judges from the text of an address and its headers whether a request may travel unencrypted, and
 * sets the certificate checks on a handle. MaySend joins the three tests; the wide overloads
 * convert to UTF-8 and use the same code.
 */
#include "net/secure_transport.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "core/text/string_convert.h"

namespace {

// The header names whose value lets its holder act as the teacher or the program.
constexpr std::array<std::string_view, 3> kCredentialNames = {"Authorization", "bsyskey", "Cookie"};
constexpr std::array<std::string_view, 2> kSessionParameters = {"session", "session_id"};

bool IsCredentialLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  std::string_view name = line.substr(0, colon);
  // Blanks before the colon are cut, so "Cookie : x" is still recognised.
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
    name.remove_suffix(1);
  }
  for (std::string_view credential : kCredentialNames) {
    // The equal-length test keeps "Cookie2" from matching, and the length bounds the comparison
    // because a string_view need not end in a zero byte.
    if (name.size() == credential.size() && ::strncasecmp(name.data(), credential.data(), name.size()) == 0) {
      return true;
    }
  }
  return false;
}

// A test environment names the one extra authority its loopback services are
// signed by; nothing else can add trust, and checks stay on either way.
const char* TestAuthorityFile() {
  // The environment is read once, at the first call; later changes go unseen. The static string
  // keeps the returned pointer valid.
  static const std::string file = [] {
    const char* named = std::getenv("ORVASHOW_TEST_CA_FILE");
    return std::string(named != nullptr ? named : "");
  }();
  return file.empty() ? nullptr : file.c_str();
}

}  // namespace

bool IsSecureUrl(const std::string& url) { return ::strncasecmp(url.c_str(), "https://", 8) == 0; }

bool CarriesCredential(const std::string& headers) {
  size_t start = 0;
  while (start < headers.size()) {
    // Either character ends a line, so CR LF leaves an empty piece between two lines, which has no
    // colon and does not match.
    size_t end = headers.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      end = headers.size();
    }
    if (IsCredentialLine(std::string_view(headers).substr(start, end - start))) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool CarriesCredential(const std::wstring& headers) { return CarriesCredential(WideToUtf8(headers)); }

bool CarriesSession(const std::string& address) {
  const size_t query = address.find('?');
  if (query == std::string::npos) {
    return false;
  }
  size_t start = query + 1;
  while (start <= address.size()) {
    // With no further '&', find gives npos and min turns it into the end of the address. For
    // "/p?a=1&session=9" the names tested are "a", then "session".
    const size_t end = std::min(address.find('&', start), address.size());
    const std::string_view pair = std::string_view(address).substr(start, end - start);
    const std::string_view name = pair.substr(0, pair.find('='));
    if (std::find(kSessionParameters.begin(), kSessionParameters.end(), name) != kSessionParameters.end()) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool CarriesSession(const std::wstring& address) { return CarriesSession(WideToUtf8(address)); }

bool MaySend(const std::string& url, const std::string& headers) {
  return IsSecureUrl(url) || (!CarriesCredential(headers) && !CarriesSession(url));
}

bool MaySend(const std::string& url, const std::wstring& headers) { return MaySend(url, WideToUtf8(headers)); }

void CheckPeer(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes libcurl match the certificate's name to the host; without it a valid
  // certificate for another host would pass.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* authority = TestAuthorityFile()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, authority);
  }
}
