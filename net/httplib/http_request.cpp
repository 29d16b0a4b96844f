/*
 * Builds a libcurl easy handle for one request, passes it to the connections manager and gathers
 * the answer in memory. The constructor sets the options on a cUrlData, which owns the handle, the
 * header list, the body and both answer buffers. libcurl holds raw pointers into that object, so
 * it must outlive the transfer. Start hands it over once; after that the setters and AddHeader
 * have no effect. As data arrives the static callbacks fill the buffers, and GetResult copies them
 * out with the status.
 */
#include "net/httplib/http_request.h"

#include <algorithm>

#include "net/httplib/connections_manager.h"
#include "net/httplib/debug_line.h"
#include "net/httplib/exception.h"
#include "net/httplib/http_session.h"
#include "net/secure_transport.h"
#include "net/transfer_bounds.h"

namespace httplib {
namespace {

constexpr long kDefaultTimeoutSeconds = 60;
constexpr long kConnectTimeoutSeconds = 20;
constexpr char kUserAgent[] = "Panostore_PC";

// curl_easy_setopt is variadic and converts nothing, so the type deduced here must be exactly what
// the option reads: long for plain numbers, curl_off_t for the _LARGE options.
template <typename Value>
void SetOption(CURL* easy, CURLoption option, Value value) {
  const CURLcode code = curl_easy_setopt(easy, option, value);
  if (code != CURLE_OK) {
    throw Exception(curl_easy_strerror(code));
  }
}

}  // namespace

void HttpRequest::Callback::Fail(int code, const std::string& text) {
  // The mark is set before OnError runs, so a Fail made from inside OnError does nothing.
  if (Finish()) {
    OnError(code, text);
  }
}

bool HttpRequest::Callback::Finish() {
  if (m_done) {
    return false;
  }
  m_done = true;
  return true;
}

cUrlData::cUrlData(CURL* handle, const ScopedObject<HttpRequest::Callback>& owner, std::string body)
    : easy(handle), callback(owner), requestBody(std::move(body)), answerLimit(kDefaultReplyLimit) {}

cUrlData::~cUrlData() {
  // The handle goes first because libcurl does not copy the header list; freeing the list earlier
  // would leave the handle pointing at released memory.
  curl_easy_cleanup(easy);
  curl_slist_free_all(headerList);
}

size_t cUrlData::WriteCallback(char* data, size_t size, size_t count, void* target) {
  ScopedObject<cUrlData> transfer(static_cast<cUrlData*>(target));
  // Subtracting instead of adding avoids overflow, as the buffer never grows past the limit. With
  // a limit of 100 and 90 bytes held, a chunk of 10 is stored and one of 11 ends the transfer.
  if (size * count > transfer->answerLimit - transfer->answerBody.size()) {
    return 0;  // past the bound: libcurl ends the transfer with a write error
  }
  transfer->answerBody.append(data, size * count);
  if (transfer->callback) {
    transfer->callback->SetReceived(transfer->answerBody.size());
  }
  return size * count;
}

size_t cUrlData::HeaderCallback(char* data, size_t size, size_t count, void* target) {
  ScopedObject<cUrlData> transfer(static_cast<cUrlData*>(target));
  // The buffer is not cleared between answers, so the header blocks of a redirect chain count
  // together against the limit.
  if (size * count > kHeaderLimit - transfer->answerHeaders.size()) {
    return 0;
  }
  transfer->answerHeaders.append(data, size * count);
  return size * count;
}

// Copies the next piece of the body and moves the position on. With 10 bytes of body, position 8
// and room for 4, it gives 2, then 0, which libcurl takes as the end.
size_t cUrlData::ReadCallback(char* buffer, size_t size, size_t count, void* target) {
  ScopedObject<cUrlData> transfer(static_cast<cUrlData*>(target));
  const size_t left = transfer->requestBody.size() - static_cast<size_t>(transfer->readPosition);
  const size_t n = std::min(size * count, left);
  std::copy_n(transfer->requestBody.data() + transfer->readPosition, n, buffer);
  transfer->readPosition += n;
  return n;
}

// The members initialise in declaration order, so m_secure is ready when m_clearCredential reads
// it. The counted reference to the manager lets Start work without going back to the session.
HttpRequest::HttpRequest(HttpSession& session, const std::string& url, const std::string& method,
                         const std::string& body, const std::string& headerLine, const ScopedObject<Callback>& callback)
    : m_secure(IsSecureUrl(url)), m_clearCredential(!m_secure && CarriesSession(url)), m_manager(&session.Manager()) {
  if (callback && callback->IsDone()) {
    throw Exception("already done!");
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    WriteDebugLine("curl init failed", kRequestSource, 77);
    throw Exception("curl init error!");
  }
  // From here the cUrlData owns the handle, so an option that raises still releases both when this
  // local goes.
  ScopedObject<cUrlData> transfer(new cUrlData(easy, callback, body));
  cUrlData* data = transfer.get();
  SetOption(easy, CURLOPT_URL, url.c_str());
  CheckPeer(easy);
  SetOption(easy, CURLOPT_TIMEOUT, kDefaultTimeoutSeconds);
  SetOption(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  SetOption(easy, CURLOPT_TCP_KEEPALIVE, 1L);
  SetOption(easy, CURLOPT_NOSIGNAL, 1L);
  // A redirect may lead to another address, never to another protocol, and never from https to http.
  FollowRedirectsBounded(easy, url);
  // This stops an answer whose announced length is too large; WriteCallback counts the bytes that
  // really arrive, announced or not.
  SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(data->answerLimit));
  // Answers are read by header names as they are written over HTTP/1.1.
  SetOption(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  if (CURLSH* share = session.ShareHandle()) {
    SetOption(easy, CURLOPT_SHARE, share);
  }
  SetOption(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  SetOption(easy, CURLOPT_WRITEFUNCTION, &cUrlData::WriteCallback);
  SetOption(easy, CURLOPT_WRITEDATA, data);
  SetOption(easy, CURLOPT_USERAGENT, kUserAgent);
  if (!data->requestBody.empty()) {
    // The explicit size lets the body contain zero bytes. POSTFIELDS is not copied by libcurl, so
    // requestBody must stay unchanged until the transfer ends.
    SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data->requestBody.size()));
    SetOption(easy, CURLOPT_POSTFIELDS, data->requestBody.data());
    SetOption(easy, CURLOPT_READFUNCTION, &cUrlData::ReadCallback);
    SetOption(easy, CURLOPT_READDATA, data);
  }
  SetOption(easy, CURLOPT_HEADERFUNCTION, &cUrlData::HeaderCallback);
  SetOption(easy, CURLOPT_HEADERDATA, data);
  m_transfer = transfer;
  if (!headerLine.empty()) {
    AddHeader(headerLine);
  }
}

HttpRequest::~HttpRequest() {
  if (!m_started) {
    try {
      Start();
    } catch (const std::exception& error) {
      // A destructor cannot raise; the transfer could not be handed over.
      if (m_transfer && m_transfer->callback) {
        m_transfer->callback->Fail(kTransportError, error.what());
      }
    }
  }
}

void HttpRequest::SetTimeout(long seconds) {
  if (!m_started && m_transfer) {
    SetOption(m_transfer->easy, CURLOPT_TIMEOUT, seconds);
  }
}

// Both bounds move together: the one WriteCallback checks and the one libcurl compares with the
// announced length.
void HttpRequest::SetAnswerLimit(uint64_t bytes) {
  if (!m_started && m_transfer) {
    m_transfer->answerLimit = bytes;
    SetOption(m_transfer->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bytes));
  }
}

bool HttpRequest::AddHeader(const std::string& line) {
  if (m_started || !m_transfer || line.empty() || line.find_first_of("\r\n") != std::string::npos) {
    return false;
  }
  if (!m_secure && CarriesCredential(line)) {
    m_clearCredential = true;
    return false;
  }
  // A failed append returns null and leaves the old list intact, so the result is checked before
  // headerList is replaced.
  curl_slist* longer = curl_slist_append(m_transfer->headerList, line.c_str());
  if (longer == nullptr) {
    return false;
  }
  m_transfer->headerList = longer;
  SetOption(m_transfer->easy, CURLOPT_HTTPHEADER, longer);
  return true;
}

void HttpRequest::Start() {
  if (m_started || !m_transfer || m_transfer->easy == nullptr) {
    return;
  }
  // Set before anything can fail, so that a refused request or an Add that raises is not tried
  // again by the destructor.
  m_started = true;
  if (m_clearCredential) {
    if (m_transfer->callback) {
      m_transfer->callback->Fail(kRefused, "credentials go over https only");
    }
    return;
  }
  m_manager->Add(m_transfer);
}

HttpRequest::Result HttpRequest::GetResult(const cUrlData& transfer) {
  if (transfer.easy == nullptr) {
    throw Exception("no result!");
  }
  Result result;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int32_t>(status);
  result.headers = transfer.answerHeaders;
  result.body = transfer.answerBody;
  return result;
}

}  // namespace httplib
