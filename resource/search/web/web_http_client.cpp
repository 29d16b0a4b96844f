#include "resource/search/web/web_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>

#include "core/text/reg_exp_strategy.h"
#include "core/text/string_convert.h"
#include "net/secure_transport.h"

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

uint32_t ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return WinHttpClient::kErrorTimeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return WinHttpClient::kErrorCannotConnect;
    case CURLE_ABORTED_BY_CALLBACK:
      return WinHttpClient::kErrorCancelled;
    default:
      return WinHttpClient::kErrorConnectionAborted;
  }
}

// A failure of the sending itself, which another way to the host may mend.
bool SendingFailed(CURLcode code) {
  return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_OPERATION_TIMEDOUT;
}

std::string EnvironmentProxy() {
  for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return "";
}

std::string EnvironmentNoProxy() {
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name)) return value;
  }
  return "";
}

// Header lines as the caller gives them, CR LF or LF separated.
std::vector<std::string> Lines(const std::wstring& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : WideToUtf8(text)) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

WinHttpClient::WinHttpClient(std::wstring url) : m_url(std::move(url)) {}

WinHttpClient::~WinHttpClient() {
  if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

void WinHttpClient::SetProxy(std::wstring proxy, std::wstring user, std::wstring password) {
  m_proxy = std::move(proxy);
  m_proxyUser = std::move(user);
  m_proxyPassword = std::move(password);
}

void WinHttpClient::SetTimeouts(uint32_t resolveMs, uint32_t connectMs, uint32_t sendMs, uint32_t receiveMs) {
  m_resolveTimeout = resolveMs;
  m_connectTimeout = connectMs;
  m_sendTimeout = sendMs;
  m_receiveTimeout = receiveMs;
}

bool WinHttpClient::SendRequest(const std::wstring& verb, bool forceUtf8) {
  if (m_url.empty()) {
    m_lastError = kErrorPathNotFound;
    return false;
  }
  const std::wstring upper = [&] {
    std::wstring text = verb;
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
  }();
  if (upper != L"GET" && upper != L"POST") {
    m_lastError = kErrorInvalidParameter;
    return false;
  }
  if (!m_curl) m_curl = curl_easy_init();
  if (!m_curl) {
    m_lastError = kErrorConnectionAborted;
    return false;
  }
  const std::string method = WideToUtf8(upper);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (m_cancelled && m_cancelled->load()) {
      m_lastError = kErrorCancelled;
      return false;
    }
    if (Attempt(method, forceUtf8, WideToUtf8(m_proxy))) return true;
  }
  return false;
}

bool WinHttpClient::Attempt(const std::string& verb, bool forceUtf8, const std::string& proxy) {
  CURL* curl = static_cast<CURL*>(m_curl);
  curl_easy_reset(curl);
  m_rawHeader.clear();
  m_bodyBuffer.assign(kFirstBodyBuffer, 0);
  m_bodyLength = 0;
  m_bodyCut = false;
  const std::string url = WideToUtf8(m_url);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  CheckPeer(curl);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const std::string agent = WideToUtf8(m_userAgent);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  if (m_resolveTimeout) curl_easy_setopt(curl, CURLOPT_DNS_CACHE_TIMEOUT, static_cast<long>(m_resolveTimeout / 1000));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectTimeout));
  // A service that sends nothing for the receive time-out is given up.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<uint32_t>(1, m_receiveTimeout / 1000)));
  if (verb == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_requestBody.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_requestBody.size()));
  }
  curl_slist* headers = nullptr;
  for (const std::string& line : Lines(m_requestHeaders)) headers = curl_slist_append(headers, line.c_str());
  if (!m_requestCookies.empty()) {
    const std::string cookie = "Cookie: " + WideToUtf8(m_requestCookies);
    headers = curl_slist_append(headers, cookie.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // Only the explicit proxy is used at first: the environment's waits for a failed send.
  curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
  const std::string user = WideToUtf8(m_proxyUser);
  const std::string password = WideToUtf8(m_proxyPassword);
  if (!proxy.empty() && !user.empty()) {
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WinHttpClient::OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &WinHttpClient::OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WinHttpClient::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  CURLcode code = curl_easy_perform(curl);
  if (SendingFailed(code) && m_proxy.empty()) {
    const std::string fallback = m_fallbackProxy.empty() ? EnvironmentProxy() : WideToUtf8(m_fallbackProxy);
    if (!fallback.empty()) {
      const std::string noProxy = m_fallbackProxy.empty() ? EnvironmentNoProxy() : "";
      curl_easy_setopt(curl, CURLOPT_PROXY, fallback.c_str());
      curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
      m_rawHeader.clear();
      m_bodyLength = 0;
      code = curl_easy_perform(curl);
    }
  }
  curl_slist_free_all(headers);
  char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
    CURLU* parts = curl_url();
    char* host = nullptr;
    if (curl_url_set(parts, CURLUPART_URL, effective, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      m_requestHost = Utf8ToWide(host);
    }
    curl_free(host);
    curl_url_cleanup(parts);
  }
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && m_bodyCut)) {
    m_lastError = ErrorOf(code);
    return false;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  m_statusCode = std::to_wstring(status);
  ParseHeaders();
  DecodeBody(forceUtf8);
  const bool cutPage = m_bodyCut || (m_responseContent.find(L"<html>") != std::wstring::npos &&
                                     m_responseContent.find(L"</html>") == std::wstring::npos);
  if (verb == "GET" && cutPage) {
    m_lastError = kErrorInvalidData;
    return false;
  }
  m_lastError = 0;
  return true;
}

size_t WinHttpClient::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<WinHttpClient*>(self);
  const size_t bytes = size * count;
  if (client->m_bodyLength + bytes > kBodyCap) {
    client->m_bodyCut = true;
    return 0;
  }
  size_t capacity = client->m_bodyBuffer.size();
  while (client->m_bodyLength + bytes > capacity) capacity *= 2;
  if (capacity != client->m_bodyBuffer.size()) client->m_bodyBuffer.resize(capacity);
  std::copy(data, data + bytes, client->m_bodyBuffer.begin() + static_cast<std::ptrdiff_t>(client->m_bodyLength));
  client->m_bodyLength += bytes;
  return bytes;
}

size_t WinHttpClient::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<WinHttpClient*>(self);
  // A redirect's headers give way to those of the page it leads to.
  if (count * size > 5 && std::string_view(data, 5) == "HTTP/") client->m_rawHeader.clear();
  client->m_rawHeader.append(data, size * count);
  return size * count;
}

int WinHttpClient::OnProgress(void* self, long long, long long, long long, long long) {
  auto* client = static_cast<WinHttpClient*>(self);
  return client->m_cancelled && client->m_cancelled->load() ? 1 : 0;
}

void WinHttpClient::ParseHeaders() {
  m_responseHeader = AnsiToWide(m_rawHeader);
  std::vector<std::wstring> found;
  if (!m_forceCharset && RegexCollectFirstGroups(L"charset=([A-Za-z0-9\\-_]+)", m_responseHeader, found) && !found.empty()) {
    m_responseCharset = found.front();
  }
  found.clear();
  if (RegexCollectFirstGroups(L"Content-Length: ([0-9]+)", m_responseHeader, found) && !found.empty()) {
    m_contentLength = static_cast<uint32_t>(std::wcstoul(found.front().c_str(), nullptr, 10));
  }
  found.clear();
  if (RegexCollectFirstGroups(L"Location: ([0-9]+)", m_responseHeader, found) && !found.empty()) m_location = found.front();
  found.clear();
  m_responseCookies.clear();
  if (RegexCollectFirstGroups(L"Set-Cookie:[ \\t]*(.+?)\\r?\\n", m_responseHeader, found)) {
    std::wstring joined;
    for (size_t i = 0; i < found.size(); ++i) joined += (i ? L"; " : L"") + found[i];
    joined = TrimChars(L" ", joined);
    if (!joined.empty() && joined.back() != L';') joined += L';';
    m_responseCookies = joined;
  }
}

void WinHttpClient::DecodeBody(bool forceUtf8) {
  const std::string body(m_bodyBuffer.data(), m_bodyLength);
  const bool utf8 = forceUtf8 || Lower(m_responseCharset).rfind(L"utf-8", 0) == 0;
  m_responseContent = utf8 ? Utf8ToWide(body) : AnsiToWide(body);
  if (m_responseContent.empty()) m_responseContent = AnsiToWide(body);
}

bool WebHttpGet(const std::wstring& url, SWebPage& page, bool forceUtf8, const std::atomic<bool>* cancelled,
                const std::wstring& fallbackProxy) {
  // An https address keeps its scheme; a bare host and path go by http.
  WinHttpClient client(url.find(L"://") == std::wstring::npos ? L"http://" + url : url);
  client.SetCancelMark(cancelled);
  client.SetFallbackProxy(fallbackProxy);
  client.SendRequest(L"GET", forceUtf8);
  page.header = client.ResponseHeader();
  page.content = client.ResponseContent();
  return true;
}

bool RegexCollectFirstGroups(const std::wstring& pattern, const std::wstring& text, std::vector<std::wstring>& out) {
  std::vector<std::wstring> groups;
  if (!CRegExpBoost().FindAllFirstGroups(pattern, text, groups)) return false;
  for (const std::wstring& group : groups) {
    const std::wstring lower = Lower(group);
    if (std::none_of(out.begin(), out.end(), [&](const std::wstring& kept) { return Lower(kept) == lower; })) {
      out.push_back(group);
    }
  }
  return true;
}

std::wstring TrimChars(const std::wstring& set, const std::wstring& text) {
  const size_t first = text.find_first_not_of(set);
  if (first == std::wstring::npos) return L"";
  return text.substr(first, text.find_last_not_of(set) - first + 1);
}
