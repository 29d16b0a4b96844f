// One request of the in-house HTTP library: the libcurl transfer (cUrlData)
// with its answer buffers, the request object a caller configures and starts,
// and the callback that receives the outcome.
//
// A caller gets a request from its HttpSession, may add header lines and a
// time limit, and starts it, or simply lets it go: a request released
// unstarted starts itself. From then on the session's ConnectionsManager owns
// the transfer and reports to the callback, on the session's thread, either
// OnResponse (an answer arrived, whatever its status) or a failure through
// Fail: -1 below HTTP, -2 cancelled, -3 an answer that is no JSON, -4 a
// refused status or a local file error. A callback's final notification
// (OnSuccess or OnError) happens at most once.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

#include "net/httplib/object.h"

namespace httplib {

class ConnectionsManager;
class HttpSession;
class cUrlData;

class HttpRequest : public Object {
 public:
  enum : int { kTransportError = -1, kCancelled = -2, kBadJson = -3, kRefused = -4 };

  struct Result {
    int32_t status = 0;  // 0 when no answer arrived
    std::string headers;  // every header line in arrival order, redirect answers first
    std::string body;
  };
  class Callback;

  // Raises Exception: "already done!" for a finished callback, "curl init
  // error!", or libcurl's text for an option it refuses.
  HttpRequest(HttpSession& session, const std::string& url, const std::string& method, const std::string& body,
              const std::string& headerLine, const ScopedObject<Callback>& callback);
  ~HttpRequest() override;

  // Before the start only; raises Exception with libcurl's text.
  void SetTimeout(long seconds);
  // Before the start only: the longest answer body the request holds (64 MiB
  // unless set); a longer one fails as a transport error.
  void SetAnswerLimit(uint64_t bytes);
  // Before the start only. A line holding CR or LF is refused (false): it
  // would end the header block or add a header the caller did not name. So is
  // a credential for an address that is not https; the request then fails at
  // its start (kRefused) without sending anything, as one does whose plain
  // address carries a session.
  bool AddHeader(const std::string& line);
  void Start();

  // Raises Exception "no result!" for a transfer without a handle.
  static Result GetResult(const cUrlData& transfer);

 private:
  ScopedObject<cUrlData> m_transfer;
  bool m_started = false;
  bool m_secure = false;
  bool m_clearCredential = false;
  ScopedObject<ConnectionsManager> m_manager;
};

class HttpRequest::Callback : public Object {
 public:
  virtual void OnResponse(const Result& result) = 0;
  // Answer bytes of the current request so far.
  virtual uint64_t GetReceived() { return m_received; }
  virtual void OnSuccess() = 0;
  virtual void OnError(int code, const std::string& text) = 0;

  // OnError, unless a final notification was already given.
  void Fail(int code, const std::string& text);
  bool IsDone() const { return m_done; }
  void SetReceived(uint64_t count) { m_received = count; }

 protected:
  // Marks the final notification; false when it was already given.
  bool Finish();

 private:
  bool m_done = false;
  uint64_t m_received = 0;
};

// One libcurl transfer and what it received.
class cUrlData : public Object {
 public:
  cUrlData(CURL* easy, const ScopedObject<HttpRequest::Callback>& callback, std::string body);
  ~cUrlData() override;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  ScopedObject<HttpRequest::Callback> callback;
  std::string requestBody;
  uint64_t readPosition = 0;
  std::string answerHeaders;
  std::string answerBody;
  uint64_t answerLimit;

  static size_t WriteCallback(char* data, size_t size, size_t count, void* transfer);
  static size_t HeaderCallback(char* data, size_t size, size_t count, void* transfer);
  static size_t ReadCallback(char* buffer, size_t size, size_t count, void* transfer);
};

}  // namespace httplib
