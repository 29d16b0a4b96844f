#include "net/http_download_task.h"

#include <curl/curl.h>

#include <chrono>
#include <cwctype>
#include <memory>
#include <thread>

#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/abort_guard_delegate.h"
#include "net/http_task_policy.h"
#include "net/secure_transport.h"
#include "platform/win/message_queue.h"

namespace {

// Each worker keeps one handle for its transfers, reset before each: its next
// request to a host it spoke to goes out on the connection the last one left
// open, instead of opening another.
CURL* WorkerHandle() {
  thread_local std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
  if (handle) curl_easy_reset(handle.get());
  return handle.get();
}

constexpr size_t kInitialReplyCapacity = 8192;
// A stream's bytes go to its caller on the window thread, and every delivery
// costs a hand-over there. libcurl passes at most 16 KiB to one write call, so
// a 50 MB file came in over three thousand deliveries; the bytes of one read
// (up to this much) now go together, delivered once the read has been passed on.
constexpr long kStreamReadBytes = 512 * 1024;
constexpr long kBufferedTimeoutSeconds = 60;
constexpr std::chrono::milliseconds kStoreReplyDelay{50};
const wchar_t kAuthorizationName[] = L"Authorization: ";
const wchar_t kBearerPrefix[] = L"Authorization: Bearer \"";
const wchar_t kApiKeyName[] = L"bsyskey: ";
const char kAcceptLine[] = "Accept: text/html, application/xhtml+xml, */*";
const wchar_t kFormTypeLine[] = L"Content-Type: application/x-www-form-urlencoded; charset=UTF-8";

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(text[i]) != std::towlower(prefix[i])) {
      return false;
    }
  }
  return true;
}

// The header text goes to libcurl one line per entry, so that its own checks
// (Content-Type present, end of the header block) see each line.
curl_slist* AppendHeaderLines(curl_slist* list, const std::wstring& text) {
  const std::string utf8 = WideToUtf8(text);
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find("\r\n", start);
    if (end == std::string::npos) {
      end = utf8.size();
    }
    if (end > start) {
      list = curl_slist_append(list, utf8.substr(start, end - start).c_str());
    }
    start = end + 2;
  }
  return list;
}

bool IsOnlyApiKeyLine(const std::wstring& headers) {
  return headers.starts_with(kApiKeyName) && headers.ends_with(L"\r\n") && headers.find(L"\r\n") == headers.size() - 2;
}

int64_t TickCount() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CHttpDownloadTask::CHttpDownloadTask(std::wstring host, std::wstring path, std::wstring headers, std::wstring method,
                                     std::string body, int port, const CHttpDelegateBase& completion,
                                     const CHttpDelegateBase& data, const CHttpDelegateBase& header, void* listener)
    : m_host(std::move(host)),
      m_path(std::move(path)),
      m_headers(std::move(headers)),
      m_method(std::move(method)),
      m_body(std::move(body)),
      m_port(port) {
  AddDelegate(m_completionDelegates, completion, listener);
  AddDelegate(m_dataDelegates, data, listener);
  AddDelegate(m_headerDelegates, header, listener);
}

CHttpDownloadTask::~CHttpDownloadTask() = default;

void CHttpDownloadTask::AddDelegate(DelegateList& list, const CHttpDelegateBase& delegate, void* listener) {
  if (delegate.Function() == nullptr) {
    return;
  }
  for (const SDelegateEntry& entry : list) {
    if (entry.delegate->Equals(delegate)) {
      return;
    }
  }
  list.push_back({std::unique_ptr<CHttpDelegateBase>(delegate.Copy()), listener});
}

int CHttpDownloadTask::Run(ZvDBHandle store, const SHttpTaskContext& context) {
  m_store = store;
  m_engineStopping = context.stopping;
  bool stream = false;
  bool refusal = false;
  {
    std::lock_guard lock(m_lock);
    m_running = true;
    stream = m_streamMode;
    refusal = m_authorizationAbandoned;
    m_authorizationAbandoned = false;
    // A mark set while the task waited in the queue is spent by this run; only
    // one set during the run (a token that came back inside its delivery)
    // brings the task back.
    m_requeue = false;
  }
  if (refusal) {
    DeliverRefusal();
  } else if (stream) {
    PerformStream(context);
  } else {
    Perform(context);
  }
  m_running = false;
  return 1;
}

bool CHttpDownloadTask::IsStoreLookup() const {
  return m_path.find(L"coverage=Org/zv/") != std::wstring::npos ||
         m_path.find(L"teachingmaterials") != std::wstring::npos;
}

void CHttpDownloadTask::Perform(const SHttpTaskContext& context) {
  const bool resourceGet =
      m_method == L"GET" && context.policy != nullptr && m_host == context.policy->ResourcePlatformHost();
  m_reply.clear();
  m_reply.reserve(kInitialReplyCapacity);
  bool fromStore = false;
  if (resourceGet && IsStoreLookup()) {
    m_reply = Find(m_host + m_path, m_store);
    fromStore = !m_reply.empty();
    if (fromStore) {
      std::this_thread::sleep_for(kStoreReplyDelay);
    } else if (IsAborted() || m_stopped) {
      return;
    }
  }
  int32_t code = CURLE_OK;
  long status = 0;
  // Https transfers run side by side like plain ones: nearly every service
  // request carries a credential and so goes by https, and one held answer
  // must not keep every other request of the program waiting.
  if (!fromStore) {
    code = Transfer(context, false, &status);
  }
  if (m_stopped) {
    CDownloadResult empty;
    NotifyDelegates(&CHttpDownloadTask::m_stopDelegates, empty, false);
    return;
  }
  CDownloadResult record;
  record.code = code;
  record.taskId = m_taskId;
  record.data = m_reply.data();
  record.length = static_cast<int64_t>(m_reply.size());
  record.progress = 1.0f;
  record.httpStatus = static_cast<int32_t>(status);
  if (CheckTokenError(context, m_reply)) {
    record.authorizationFailure = 1;
    record.refusedBearer = BearerOf(m_headers);
  } else if (resourceGet && !fromStore && !m_reply.empty() && code == CURLE_OK && status >= 200 && status < 300) {
    // Error pages are never kept: a stored one would be served for ever.
    Insert(m_host + m_path, m_reply, m_store);
  }
  NotifyDelegates(&CHttpDownloadTask::m_completionDelegates, record, false);
  std::string().swap(m_reply);
}

bool CHttpDownloadTask::CheckTokenError(const SHttpTaskContext& context, const std::string& reply) {
  const std::string text(reply.c_str());  // the test reads up to the first zero byte
  if (text.empty() || context.policy == nullptr || !context.policy->IsAuthTokenErrorResponse(text.c_str(), m_host)) {
    return false;
  }
  std::lock_guard lock(m_lock);
  m_waitingForToken = true;
  m_priority = -1;
  return true;
}

void CHttpDownloadTask::PerformStream(const SHttpTaskContext& context) {
  m_contentLength = 0;
  m_httpStatus = 0;
  long status = 0;
  CDownloadResult record;
  m_unsent.reserve(kStreamReadBytes);
  record.code = Transfer(context, true, &status);
  DeliverUnsent();
  std::string().swap(m_unsent);
  record.taskId = m_taskId;
  record.total = m_contentLength;
  record.progress = 1.0f;
  bool stopped = false;
  {
    std::lock_guard lock(m_lock);
    m_stopNotified = false;
    // The run's own mark, not the queue state: a restart may already have made
    // the task runnable again, and this run still ends as stopped.
    stopped = m_stopPending;
    if (!stopped) {
      m_completing = true;
    }
  }
  if (!stopped) {
    NotifyDelegates(&CHttpDownloadTask::m_completionDelegates, record, false);
  } else {
    ReportStop();
  }
}

void CHttpDownloadTask::ReportStop() {
  // A stop made while the report is being delivered (say, from the stop delegate
  // after a restart) is reported too, before the worker queues the task again.
  for (;;) {
    DelegateList stops;
    {
      std::lock_guard lock(m_lock);
      m_stopPending = false;
      stops.swap(m_stopDelegates);
      if (stops.empty()) {
        m_stopNotified = true;
        return;
      }
    }
    CDownloadResult empty;
    Deliver(stops, empty, false);
  }
}

void CHttpDownloadTask::DeliverRefusal() {
  CDownloadResult record;
  record.code = CURLE_LOGIN_DENIED;
  record.taskId = m_taskId;
  record.progress = 1.0f;
  NotifyDelegates(&CHttpDownloadTask::m_completionDelegates, record, false);
}

int32_t CHttpDownloadTask::Transfer(const SHttpTaskContext& context, bool streamMode, long* status) {
  CURL* curl = WorkerHandle();
  if (curl == nullptr) {
    return CURLE_FAILED_INIT;
  }
  std::wstring headers;
  {
    std::lock_guard lock(m_lock);
    headers = m_headers;
  }
  if (m_method == L"POST" && (headers.empty() || IsOnlyApiKeyLine(headers))) {
    headers += kFormTypeLine;
  }
  const std::string url = BuildUrl(m_host, m_path, m_port, streamMode, TickCount());
  if (!MaySend(url, headers)) {
    return kClearCredentialRefused;
  }
  curl_slist* list = streamMode ? nullptr : curl_slist_append(nullptr, kAcceptLine);
  list = AppendHeaderLines(list, headers);
  const std::string method = WideToUtf8(m_method);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // 80 and 443 are what the scheme already says; forcing them would override a
  // port that the host setting or a whole URL names itself.
  if (m_port != 80 && m_port != 443) {
    curl_easy_setopt(curl, CURLOPT_PORT, static_cast<long>(m_port));
  }
  FollowRedirectsBounded(curl, url);
  if (m_method == L"HEAD") {
    // As a custom verb, libcurl would wait for the body that Content-Length announces.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  // A request on a kept connection that dies unanswered is sent again by libcurl: only reads may take that
  // chance; anything else goes on a connection of its own, closed after it.
  if (m_method != L"GET" && m_method != L"HEAD") {
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  }
  // The headers are read by name and case below; HTTP/2 would lower-case them.
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  CheckPeer(curl);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!m_body.empty() || m_method == L"POST") {
    // An empty POST still says Content-Length: 0.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_body.c_str());
  }
  if (streamMode) {
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(m_resumeOffset));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kStreamReadBytes);
  } else {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kBufferedTimeoutSeconds);
    // A held answer is bounded: refused at once when its length says so, else cut when it passes the bound.
    m_replyLimit = context.replyLimit;
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_replyLimit));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpWriteCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpHeaderCallback);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpProgressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
  // The handle outlives the transfer: it must not keep pointing at this task or its header list.
  curl_easy_reset(curl);
  curl_slist_free_all(list);
  return static_cast<int32_t>(code);
}

size_t CHttpDownloadTask::HttpWriteCallback(char* data, size_t size, size_t count, void* target) {
  auto* task = static_cast<CHttpDownloadTask*>(target);
  const size_t bytes = size * count;
  if (!task->m_streamMode) {
    if (bytes > task->m_replyLimit - task->m_reply.size()) {
      return 0;
    }
    task->m_reply.append(data, bytes);
    return bytes;
  }
  if (task->m_stopPending || !task->m_running) {
    return 0;
  }
  task->m_unsent.append(data, bytes);
  if (task->m_unsent.size() >= static_cast<size_t>(kStreamReadBytes)) {
    task->DeliverUnsent();
  }
  return bytes;
}

size_t CHttpDownloadTask::HttpHeaderCallback(char* data, size_t size, size_t count, void* target) {
  auto* task = static_cast<CHttpDownloadTask*>(target);
  if (task->m_streamMode) {
    task->ParseHttpHeaderLine(std::string(data, size * count));
  }
  return size * count;
}

// libcurl calls this about once a second also while the connection is silent, so
// a stop or cancel reaches a stream transfer whose server stalled; the write
// callback alone would only see it at a chunk that may never come.
// libcurl also calls it after each read it has passed to the write callback,
// which is when the bytes that read brought are delivered.
int CHttpDownloadTask::HttpProgressCallback(void* target, int64_t, int64_t, int64_t, int64_t) {
  auto* task = static_cast<CHttpDownloadTask*>(target);
  if (task->m_engineStopping != nullptr && task->m_engineStopping->load()) {
    return 1;
  }
  if (task->m_streamMode) {
    task->DeliverUnsent();
  }
  return task->m_streamMode && (task->m_stopPending || !task->m_running) ? 1 : 0;
}

void CHttpDownloadTask::ParseHttpHeaderLine(const std::string& line) {
  int major = 0;
  int minor = 0;
  int status = 0;
  long long length = 0;
  if (std::sscanf(line.c_str(), "HTTP/%d.%d %d", &major, &minor, &status) == 3) {
    m_httpStatus = status;
  } else if (std::sscanf(line.c_str(), "Content-Length: %lld", &length) == 1) {
    // A redirect's own length is not the file's.
    if (m_httpStatus >= 300 && m_httpStatus < 400) {
      return;
    }
    m_contentLength = length;
    CDownloadResult record;
    record.total = m_contentLength;
    record.httpStatus = m_httpStatus;
    NotifyDelegates(&CHttpDownloadTask::m_headerDelegates, record, false);
  }
}

// Bytes held when the caller stops or cancels are dropped like a chunk on its
// way: the caller resumes from what it was given.
void CHttpDownloadTask::DeliverUnsent() {
  if (!m_unsent.empty() && !m_stopPending && m_running) {
    NotifyData(m_unsent.data(), m_unsent.size());
  }
  m_unsent.clear();
}

void CHttpDownloadTask::NotifyData(const char* data, size_t size) {
  CDownloadResult record;
  record.taskId = m_taskId;
  record.data = data;
  record.length = static_cast<int64_t>(size);
  record.total = m_contentLength;
  NotifyDelegates(&CHttpDownloadTask::m_dataDelegates, record, true);
}

bool CHttpDownloadTask::NotifyDelegates(DelegateList CHttpDownloadTask::*list, CDownloadResult& record,
                                        bool dataRecord) {
  // Copied under the lock, so a cancel that empties the lists meanwhile never
  // frees a delegate this delivery still calls.
  DelegateList copy;
  {
    std::lock_guard lock(m_lock);
    copy = CopyLocked(this->*list, true);
  }
  return Deliver(copy, record, dataRecord);
}

bool CHttpDownloadTask::Deliver(DelegateList& delegates, CDownloadResult& record, bool dataRecord) {
  HWND window = nullptr;
  {
    std::lock_guard lock(m_lock);
    window = m_mainWindow;
  }
  bool result = false;
  for (SDelegateEntry& entry : delegates) {
    if (IsAborted() || (dataRecord && IsStopPending())) {
      break;
    }
    record.listener = entry.listener;
    CHttpDelegateList one;
    // A chunk still on its way when the caller stopped the transfer is dropped: the
    // caller resumes from what it holds, and a late chunk would be written twice.
    one.Add(CAbortGuardDelegate(this, entry.delegate.get(),
                                [this, dataRecord] { return IsAborted() || (dataRecord && IsStopPending()); }));
    if (window != nullptr) {
      result = SendMessage(window, kHttpReplyMessage, reinterpret_cast<WPARAM>(&one),
                           reinterpret_cast<LPARAM>(&record)) != 0;
    } else {
      result = one.Fire(&record);
    }
  }
  return result;
}

CHttpDownloadTask::DelegateList CHttpDownloadTask::CopyLocked(const DelegateList& list, bool withListeners) const {
  DelegateList copy;
  for (const SDelegateEntry& entry : list) {
    copy.push_back({std::unique_ptr<CHttpDelegateBase>(entry.delegate->Copy()), withListeners ? entry.listener : nullptr});
  }
  return copy;
}

void CHttpDownloadTask::FireQueueTimeRecord() {
  DelegateList copy;
  {
    std::lock_guard lock(m_lock);
    copy = CopyLocked(m_headerDelegates, false);
  }
  NotifyWaiting(copy);
}

CHttpDownloadTask::DelegateList CHttpDownloadTask::CopyDataDelegates() const {
  std::lock_guard lock(m_lock);
  return CopyLocked(m_dataDelegates, true);
}

void CHttpDownloadTask::NotifyWaiting(DelegateList& delegates) {
  CDownloadResult record;
  record.code = -1;
  record.total = 1;
  for (SDelegateEntry& entry : delegates) {
    record.listener = entry.listener;
    entry.delegate->Invoke(&record);
  }
}

void CHttpDownloadTask::Abort() {
  std::lock_guard lock(m_lock);
  m_running = false;
  m_headerDelegates.clear();
  m_completionDelegates.clear();
  m_dataDelegates.clear();
  m_stopDelegates.clear();
  m_aborted = true;
  m_cancelled = 1;
}

int CHttpDownloadTask::Stop(const CHttpDelegateBase& stopDelegate) {
  std::unique_ptr<CHttpDelegateBase> fireNow;
  {
    std::lock_guard lock(m_lock);
    m_stopped = true;
    m_stopPending = true;
    m_cancelled = 1;
    if (stopDelegate.Function() != nullptr) {
      if (m_running) {
        AddDelegate(m_stopDelegates, stopDelegate, nullptr);
      } else {
        fireNow.reset(stopDelegate.Copy());
      }
    }
  }
  if (fireNow) {
    CDownloadResult empty;
    fireNow->Invoke(&empty);
  }
  return 1;
}

void CHttpDownloadTask::Restart(int64_t resumeOffset) {
  std::lock_guard lock(m_lock);
  m_streamMode = true;
  m_resumeOffset = resumeOffset;
  m_priority = 10;
  m_stopped = false;
  // A run in progress still has to end as stopped and report it; the restart
  // takes effect when the worker queues the task again.
  if (!m_running) {
    m_stopPending = false;
  }
  m_cancelled = m_aborted ? 1 : 0;
}

int CHttpDownloadTask::ResetAuthorization(bool park, const std::wstring& bearerToken) {
  std::lock_guard lock(m_lock);
  if (park) {
    m_waitingForToken = true;
    m_priority = -1;
    return 1;
  }
  m_waitingForToken = false;
  m_requeue = true;  // the worker may still hold the task inside its delivery
  m_headers = ReplaceAuthorization(m_headers, bearerToken);
  m_priority = 10;
  return 1;
}

void CHttpDownloadTask::AbandonAuthorization() {
  std::lock_guard lock(m_lock);
  m_waitingForToken = false;
  m_authorizationAbandoned = true;
  m_requeue = true;
  m_priority = 10;
}

std::wstring CHttpDownloadTask::BearerOf(const std::wstring& headers) {
  const size_t start = headers.find(kBearerPrefix);
  if (start == std::wstring::npos) return {};
  const size_t from = start + std::size(kBearerPrefix) - 1;
  const size_t end = headers.find(L'"', from);
  return end == std::wstring::npos ? std::wstring() : headers.substr(from, end - from);
}

std::wstring CHttpDownloadTask::ReplaceAuthorization(const std::wstring& headers, const std::wstring& bearerToken) {
  // Whatever scheme the line used (MAC when signed in, bearer otherwise), it
  // and the lines after it give way to the bearer line.
  size_t cut = headers.starts_with(kAuthorizationName) ? 0 : headers.find(std::wstring(L"\r\n") + kAuthorizationName);
  std::wstring kept = cut == std::wstring::npos ? headers : headers.substr(0, cut == 0 ? 0 : cut + 2);
  if (!kept.empty() && !kept.ends_with(L"\r\n")) {
    kept += L"\r\n";
  }
  return kept + kBearerPrefix + bearerToken + L"\"";
}

std::string CHttpDownloadTask::BuildUrl(const std::wstring& host, const std::wstring& path, int port, bool streamMode,
                                        int64_t tick) {
  std::wstring url;
  if (!streamMode && (StartsWithNoCase(path, L"http://") || StartsWithNoCase(path, L"https://"))) {
    url = path;
  } else {
    url = (port == 443 ? L"https://" : L"http://") + host + path;
  }
  if (streamMode) {
    url += (url.find(L'?') == std::wstring::npos ? L"?" : L"&") + std::to_wstring(tick);
  }
  return WideToUtf8(UrlEncode(WideToUtf8(url), true));
}

void CHttpDownloadTask::SetStreamMode(bool stream, int64_t resumeOffset) {
  std::lock_guard lock(m_lock);
  m_streamMode = stream;
  m_resumeOffset = resumeOffset;
}

bool CHttpDownloadTask::IsStreamMode() const {
  std::lock_guard lock(m_lock);
  return m_streamMode;
}

int CHttpDownloadTask::Priority() const {
  std::lock_guard lock(m_lock);
  return m_priority;
}

void CHttpDownloadTask::SetPriority(int priority) {
  std::lock_guard lock(m_lock);
  m_priority = priority;
}

bool CHttpDownloadTask::IsRunnable() const {
  std::lock_guard lock(m_lock);
  return !m_stopped && !m_waitingForToken;
}

bool CHttpDownloadTask::IsCompleting() const { return m_completing; }

bool CHttpDownloadTask::IsAborted() const {
  std::lock_guard lock(m_lock);
  return m_aborted;
}

bool CHttpDownloadTask::TakeRequeueMark() {
  std::lock_guard lock(m_lock);
  if (m_aborted) {
    return false;
  }
  const bool keep = m_stopNotified || m_waitingForToken || m_requeue;
  m_requeue = false;
  return keep;
}
