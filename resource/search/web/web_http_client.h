// The web search's own HTTP client: one synchronous request on the calling
// thread (the search worker, never the UI thread), straight to an outside
// search service, answered as text. Built on libcurl's easy interface with
// HTTP/1.1, verified TLS and at most five redirects. Each request is tried
// three times; a page cut short (an "<html>" without its "</html>") counts as
// a failed attempt. A request that cannot be sent directly goes once more
// through the fall-back proxy (the setting, else http_proxy and no_proxy).
// The body is read into a buffer that starts at 10240 bytes and doubles up to
// a cap of 8 MiB; a page beyond the cap is read no further and counts as cut.
// A cancel mark set from another thread ends the transfer at the next
// progress call. One object per request, used by one thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class WinHttpClient {
 public:
  static constexpr uint32_t kErrorPathNotFound = 3;
  static constexpr uint32_t kErrorInvalidParameter = 87;
  static constexpr uint32_t kErrorInvalidData = 13;
  static constexpr uint32_t kErrorTimeout = 12002;
  static constexpr uint32_t kErrorCannotConnect = 12029;
  static constexpr uint32_t kErrorConnectionAborted = 12030;
  static constexpr uint32_t kErrorCancelled = 1223;
  static constexpr size_t kFirstBodyBuffer = 10240;
  static constexpr size_t kBodyCap = 8 * 1024 * 1024;
  static constexpr int kAttempts = 3;

  explicit WinHttpClient(std::wstring url);
  ~WinHttpClient();
  WinHttpClient(const WinHttpClient&) = delete;
  WinHttpClient& operator=(const WinHttpClient&) = delete;

  // GET or POST, in any case. False leaves the reason in LastError().
  bool SendRequest(const std::wstring& verb, bool forceUtf8);

  void SetAdditionalRequestHeaders(std::wstring headers) { m_requestHeaders = std::move(headers); }
  void SetAdditionalRequestCookies(std::wstring cookies) { m_requestCookies = std::move(cookies); }
  void SetProxy(std::wstring proxy, std::wstring user = L"", std::wstring password = L"");
  // The proxy a request that could not be sent directly tries; empty: the environment's.
  void SetFallbackProxy(std::wstring proxy) { m_fallbackProxy = std::move(proxy); }
  void SetRequestBody(std::string body) { m_requestBody = std::move(body); }
  void SetTimeouts(uint32_t resolveMs, uint32_t connectMs, uint32_t sendMs, uint32_t receiveMs);
  void SetForceCharset(bool force) { m_forceCharset = force; }
  void SetCancelMark(const std::atomic<bool>* cancelled) { m_cancelled = cancelled; }

  std::wstring ResponseHeader() const { return m_responseHeader; }
  std::wstring ResponseContent() const { return m_responseContent; }
  const std::wstring& ResponseCharset() const { return m_responseCharset; }
  const std::wstring& ResponseCookies() const { return m_responseCookies; }
  const std::wstring& Location() const { return m_location; }
  const std::wstring& StatusCode() const { return m_statusCode; }
  const std::wstring& RequestHost() const { return m_requestHost; }
  uint32_t ContentLength() const { return m_contentLength; }
  uint32_t LastError() const { return m_lastError; }
  // How large the body buffer grew on the last attempt.
  size_t BodyBufferSize() const { return m_bodyBuffer.size(); }

 private:
  struct SAttempt;
  bool Attempt(const std::string& verb, bool forceUtf8, const std::string& proxy);
  void ParseHeaders();
  void DecodeBody(bool forceUtf8);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, long long, long long, long long, long long);

  void* m_curl = nullptr;
  std::wstring m_url;
  std::wstring m_requestHost;
  std::wstring m_userAgent = L"WinHttpClient";
  std::wstring m_requestHeaders;
  std::wstring m_requestCookies;
  std::wstring m_proxy;
  std::wstring m_proxyUser;
  std::wstring m_proxyPassword;
  std::wstring m_fallbackProxy;
  std::string m_requestBody;
  uint32_t m_resolveTimeout = 0;
  uint32_t m_connectTimeout = 60000;
  uint32_t m_sendTimeout = 30000;
  uint32_t m_receiveTimeout = 30000;
  bool m_forceCharset = false;
  const std::atomic<bool>* m_cancelled = nullptr;

  std::string m_rawHeader;
  std::vector<char> m_bodyBuffer;
  size_t m_bodyLength = 0;
  bool m_bodyCut = false;
  std::wstring m_responseHeader;
  std::wstring m_responseContent;
  std::wstring m_responseCharset;
  std::wstring m_responseCookies;
  std::wstring m_location;
  std::wstring m_statusCode;
  uint32_t m_contentLength = 0;
  uint32_t m_lastError = 0;
};

struct SWebPage {
  std::wstring header;
  std::wstring content;
};

// One GET: "http://" goes in front of a URL that names no scheme.
// Always true; after a failed request the page holds what the last attempt
// brought (both empty when nothing came).
bool WebHttpGet(const std::wstring& url, SWebPage& page, bool forceUtf8,
                const std::atomic<bool>* cancelled = nullptr, const std::wstring& fallbackProxy = L"");

// The first group of every match, each once (compared without regard to case); false for a bad pattern.
bool RegexCollectFirstGroups(const std::wstring& pattern, const std::wstring& text, std::vector<std::wstring>& out);

// The text without leading and trailing characters of the set.
std::wstring TrimChars(const std::wstring& set, const std::wstring& text);
