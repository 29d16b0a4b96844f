/*
 * Carries one upload from local file to completion record on the worker's thread. Perform makes
 * the temporary copy, SendFile walks its chunks, SendChunk builds the form for one of them and
 * RunTransfer drives it, while libcurl calls back on that same thread for file bytes, reply data
 * and progress. The result code travels back up that path, 0 meaning sent or cancelled.
 * MarkRunning has to come before Perform, because the chunk and transfer loops stop once m_running
 * is false.
 */
#include "net/upload/http_upload_task.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"
#include "net/abort_guard_delegate.h"
#include "net/secure_transport.h"
#include "net/transfer_bounds.h"
#include "net/upload/file_snapshot.h"
#include "platform/win/message_queue.h"

namespace {

constexpr size_t kInitialReplyCapacity = 8192;
constexpr int64_t kProgressIntervalMs = 1000;
constexpr long kLongestPollMs = 1000;
constexpr long kPollAsAskedBelowMs = 2000;
// A peer that never answers the connection, or lets a chunk stall, frees the upload in bounded time.
constexpr long kConnectTimeoutSeconds = 20;
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kLowSpeedSeconds = 60;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The file part's bytes, read from the temporary copy as libcurl sends them:
// the copy is the snapshot, so no chunk has to wait in memory.
struct SPartCursor {
  CFileSnapshot* copy = nullptr;
  int64_t start = 0;
  int64_t length = 0;
  // Counts from the chunk's start, not the file's: start 51200000 and position 1000 read the copy
  // at 51201000.
  int64_t position = 0;
  bool failed = false;

  static size_t Read(char* buffer, size_t size, size_t count, void* argument) {
    auto* cursor = static_cast<SPartCursor*>(argument);
    // Stops at the chunk's end: with 100 bytes left and room for 16384, 100 are read. After that
    // it is 0, which libcurl takes as the end of the part. The read below blocks until the
    // snapshot holds the range.
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(size * count), cursor->length - cursor->position);
    if (!cursor->copy->Read(buffer, cursor->start + cursor->position, static_cast<size_t>(wanted))) {
      cursor->failed = true;
      return CURL_READFUNC_ABORT;
    }
    cursor->position += wanted;
    return static_cast<size_t>(wanted);
  }
  // A redirect sends the form again from its start.
  static int Seek(void* argument, curl_off_t offset, int origin) {
    auto* cursor = static_cast<SPartCursor*>(argument);
    if (origin != SEEK_SET || offset < 0 || offset > cursor->length) {
      return CURL_SEEKFUNC_CANTSEEK;
    }
    cursor->position = offset;
    return CURL_SEEKFUNC_OK;
  }
};

void AddTextPart(curl_mime* form, const char* name, const std::string& value) {
  curl_mimepart* part = curl_mime_addpart(form);
  curl_mime_name(part, name);
  curl_mime_data(part, value.data(), value.size());
}

// libcurl takes any return other than the size it offered as a write error, which is how
// AppendReply stops an oversized reply.
size_t UploadWriteCallback(char* data, size_t size, size_t count, void* task) {
  return static_cast<CHttpUploadTask*>(task)->AppendReply(data, size * count);
}

int UploadProgressCallback(void* task, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  static_cast<CHttpUploadTask*>(task)->NotifyProgress(static_cast<double>(uploaded));
  return 0;
}

// A temporary file of our own; empty with the error number when none can be made.
std::string MakeTemporaryFile(int& error) {
  std::error_code folderError;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(folderError);
  if (folderError) {
    error = folderError.value();
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"GetTempPath failed with error:%d", error);
    return {};
  }
  std::string pattern = (folder / "XXXXXX").string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    error = errno;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Create temp File failed with error:%d", error);
    return {};
  }
  // The file itself has to stay: CFileSnapshot opens it by name and without O_CREAT.
  close(descriptor);
  return pattern;
}

}  // namespace

struct CHttpUploadTask::SChunk {
  int64_t index = 0;
  int64_t count = 0;
  int64_t start = 0;
  int64_t length = 0;
};

CHttpUploadTask::CHttpUploadTask(std::wstring host, std::wstring path, std::wstring localFile,
                                 std::wstring remoteFolder, const CHttpDelegateBase& completion,
                                 const CHttpDelegateBase& progress, bool usesFilePath, void* listener)
    : m_host(std::move(host)),
      m_path(std::move(path)),
      m_localFile(std::move(localFile)),
      m_remoteFolder(std::move(remoteFolder)),
      m_usesFilePath(usesFilePath),
      m_listener(listener) {
  for (auto [list, delegate] : {std::pair{&m_completionDelegates, &completion}, {&m_progressDelegates, &progress}}) {
    // A delegate without a function is left out, so an empty list means that nobody listens.
    if (delegate->Function() != nullptr) {
      list->emplace_back(delegate->Copy());
    }
  }
}

CHttpUploadTask::~CHttpUploadTask() = default;

bool CHttpUploadTask::MarkRunning() {
  std::lock_guard lock(m_lock);
  // Test and set share the lock with Abort: an earlier Abort keeps the mark false, a later one
  // clears it again.
  m_running = !m_aborted;
  return m_running;
}

bool CHttpUploadTask::IsRunning() const {
  std::lock_guard lock(m_lock);
  return m_running;
}

void CHttpUploadTask::Abort() {
  std::lock_guard lock(m_lock);
  m_running = false;
  m_aborted = true;
  m_completionDelegates.clear();
  m_progressDelegates.clear();
  // Set only while RunTransfer waits for the transfer. The lock is held across the wake-up, so
  // RunTransfer cannot clean up the handle meanwhile.
  if (m_multi != nullptr) {
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
  }
}

std::wstring CHttpUploadTask::MakeUploadName(int64_t seconds, const std::wstring& extension) {
  static std::mutex lock;
  static int64_t lastSecond = 0;
  static int laterInSecond = 0;
  std::lock_guard guard(lock);
  // Seconds 100, 100, 100, 101 with .txt give 100.txt, 100_1.txt, 100_2.txt, 101.txt. The statics
  // serve all uploads, hence a lock of their own.
  if (seconds != lastSecond) {
    lastSecond = seconds;
    laterInSecond = 0;
    return std::to_wstring(seconds) + extension;
  }
  return std::to_wstring(seconds) + L"_" + std::to_wstring(++laterInSecond) + extension;
}

void CHttpUploadTask::Perform() {
  m_finishedBytes = 0;
  m_lastUploadCount = 0;
  m_startTick = 0;
  m_reply.clear();
  m_reply.reserve(kInitialReplyCapacity);
  int32_t code = 0;
  int error = 0;
  const std::string copyPath = MakeTemporaryFile(error);
  if (copyPath.empty()) {
    code = kNoTemporaryCopy;
  } else {
    // The upload reads only this copy, so the file may change or stay open meanwhile.
    const std::filesystem::path local(WideToUtf8(m_localFile));
    CFileSnapshot copy;
    if (!copy.Start(local.string(), copyPath)) {
      code = kNoTemporaryCopy;
    } else if (copy.Size() == 0) {
      // Without this case the chunk count would be 0, and SendFile would return 0 as if the file
      // had been sent.
      code = kEmptyFile;
    } else if (!local.has_filename()) {
      code = kBadLocalPath;
    } else {
      const int64_t seconds =
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
      m_uploadName = MakeUploadName(seconds, Utf8ToWide(local.extension().string()));
      code = SendFile(copy);
      if (code != 0 && copy.Failed()) {
        code = kNoTemporaryCopy;  // the file could not be read whole into its copy
      }
    }
    // The name goes now; the copy's blocks are freed when the snapshot lets its descriptors go.
    std::error_code removeError;
    std::filesystem::remove(copyPath, removeError);
  }
  if (code != 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"HttpUploadTask File: %s, Failed:%d", m_localFile.c_str(),
             code);
  }
  // A cancelled upload can arrive here with code 0; Deliver then sees m_aborted and fires nothing.
  DeliverCompletion(code);
}

int32_t CHttpUploadTask::SendFile(CFileSnapshot& copy) {
  const int64_t size = copy.Size();
  m_fileSize = size;
  m_startTick = NowMs();
  m_lastProgressTick = m_startTick;
  SChunk chunk;
  // Rounds up: 120000000 bytes give 171199999 / 51200000 = 3 chunks, two of 51200000 and a last
  // one of 17600000.
  chunk.count = (size + kChunkSize - 1) / kChunkSize;
  for (chunk.index = 0; chunk.index < chunk.count && IsRunning(); ++chunk.index) {
    chunk.start = chunk.index * kChunkSize;
    chunk.length = std::min(kChunkSize, size - chunk.start);
    // The completion record thus carries the reply to the last chunk sent, which after a refusal
    // is the server's answer to the refused one.
    m_reply.clear();
    const int32_t code = SendChunk(chunk, copy);
    if (code != 0) {
      return code;
    }
    // libcurl counts from 0 again for the next chunk, so finished chunks are added up here for the
    // overall progress.
    m_finishedBytes += chunk.length;
  }
  // Also reached when Abort ended the loop early.
  return 0;
}

std::string CHttpUploadTask::ChunkUrl() const {
  // Every upload address carries the upload session, so it goes over https alone.
  return WideToUtf8(UrlEncode(WideToUtf8(L"https://" + m_host + m_path), true));
}

int32_t CHttpUploadTask::SendChunk(const SChunk& chunk, CFileSnapshot& copy) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    return kTransferFailed;
  }
  // A header name with nothing after the colon removes libcurl's own Expect header, which could
  // hold back the body while it waits for a 100 answer.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_mime* form = curl_mime_init(easy);
  AddTextPart(form, "name", WideToUtf8(m_uploadName));
  AddTextPart(form, m_usesFilePath ? "FilePath" : "Path", WideToUtf8(m_remoteFolder));
  AddTextPart(form, "scope", "1");
  AddTextPart(form, "size", std::to_string(m_fileSize));
  AddTextPart(form, "chunks", std::to_string(chunk.count));
  AddTextPart(form, "chunk", std::to_string(chunk.index));
  AddTextPart(form, "chunkSize", std::to_string(chunk.length));
  // libcurl keeps the cursor's address, so the cursor must live until the transfer is over;
  // RunTransfer returns only then.
  SPartCursor cursor{&copy, chunk.start, chunk.length};
  curl_mimepart* file = curl_mime_addpart(form);
  curl_mime_name(file, "file");
  curl_mime_filename(file, WideToUtf8(m_uploadName).c_str());
  curl_mime_data_cb(file, static_cast<curl_off_t>(chunk.length), &SPartCursor::Read, &SPartCursor::Seek, nullptr,
                    &cursor);

  const std::string url = ChunkUrl();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // No CURLOPT_PORT: the scheme already means 443, and forcing it would
  // override a port that the upload address names itself.
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "POST");
  FollowRedirectsBounded(easy, url);
  CheckPeer(easy);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &UploadWriteCallback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &UploadProgressCallback);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  int32_t code = RunTransfer(easy);
  // RunTransfer gives kTransferFailed for a failed read of the copy as well as for a network
  // failure; the cursor's mark tells them apart. A cancelled transfer keeps its 0.
  if (cursor.failed && code != 0) {
    code = kChunkReadFailed;
  }
  // The easy handle goes first, as it still refers to the form and the header list.
  curl_easy_cleanup(easy);
  curl_mime_free(form);
  curl_slist_free_all(headers);
  return code;
}

int32_t CHttpUploadTask::RunTransfer(void* easy) {
  CURLM* multi = curl_multi_init();
  if (multi == nullptr || curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return kTransferFailed;
  }
  {
    std::lock_guard lock(m_lock);
    // From here on Abort can wake the poll. An earlier Abort finds no handle but has cleared
    // m_running, which the loop tests before it waits.
    m_multi = multi;
  }
  int running = 0;
  curl_multi_perform(multi, &running);
  while (running != 0 && IsRunning()) {
    long timeout = -1;
    curl_multi_timeout(multi, &timeout);
    // libcurl's own timer is kept from 0 to 1999 ms; -1 (no timer) and longer ones become 1000. So
    // 1500 stays 1500, and 5000 turns into 1000.
    const long wait = timeout >= 0 && timeout < kPollAsAskedBelowMs ? timeout : kLongestPollMs;
    if (curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait), nullptr) != CURLM_OK) {
      break;
    }
    curl_multi_perform(multi, &running);
  }
  {
    std::lock_guard lock(m_lock);
    // Withdrawn under the lock before the clean-up below, so Abort never wakes a freed handle.
    m_multi = nullptr;
  }
  // Stands when the loop ended without a finished message, as after a failed poll. Starting from
  // CURLE_OK would let a broken-off transfer pass for one that libcurl completed.
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      result = message->data.result;
    }
  }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi, easy);
  curl_multi_cleanup(multi);
  if (!IsRunning()) {
    return 0;  // cancelled: nothing more is sent or delivered
  }
  if (result != CURLE_OK) {
    return kTransferFailed;
  }
  return status >= 200 && status < 300 ? 0 : kChunkRefused;
}

size_t CHttpUploadTask::AppendReply(const char* data, size_t size) {
  // Subtracting avoids the overflow that adding the sizes could cause, and cannot wrap because
  // m_reply never grows past the limit. With a limit of 100 and 90 held, 10 bytes fit and 11 are
  // refused.
  if (size > kDefaultReplyLimit - m_reply.size()) {
    return 0;
  }
  m_reply.append(data, size);
  return size;
}

void CHttpUploadTask::NotifyProgress(double uploadedNow) {
  {
    std::lock_guard lock(m_lock);
    if (m_progressDelegates.empty()) {
      return;
    }
  }
  const int64_t now = NowMs();
  const int64_t sinceLast = now - m_lastProgressTick;
  if (sinceLast < kProgressIntervalMs) {
    return;
  }
  const int64_t sent = m_finishedBytes + static_cast<int64_t>(uploadedNow);
  // Kilobytes per second since the last record: 2097152 more bytes in 2000 ms give 2048 / 2 =
  // 1024.
  const double speed = (uploadedNow - m_lastUploadCount) / 1024.0 / (static_cast<double>(sinceLast) / 1000.0);
  m_lastUploadCount = uploadedNow;
  m_lastProgressTick = now;
  CDownloadResult record;
  record.taskId = m_taskId;
  record.length = m_fileSize;
  record.total = m_fileSize;
  // When a new chunk counts from 0, m_lastUploadCount still holds the previous chunk's count, so
  // the difference can be negative; that is reported as 0.
  record.speed = speed > 0 ? static_cast<int32_t>(speed) : 0;
  record.elapsed = static_cast<int32_t>((now - m_startTick) / 1000);
  // libcurl's count includes the form's text and boundaries, so sent can pass the file size; the
  // max keeps the rest from going negative.
  const int64_t kilobytesLeft = std::max<int64_t>(m_fileSize - sent, 0) >> 10;
  // Seconds left: 10240 KB at 1024 KB/s give 10. At speed 0 the kilobytes themselves are reported,
  // which avoids a division by zero.
  record.remaining = static_cast<int32_t>(record.speed != 0 ? kilobytesLeft / record.speed : kilobytesLeft);
  record.progress = static_cast<float>(static_cast<double>(sent) / static_cast<double>(m_fileSize));
  Deliver(&CHttpUploadTask::m_progressDelegates, record);
}

void CHttpUploadTask::DeliverCompletion(int32_t code) {
  CDownloadResult record;
  record.code = code;
  record.taskId = m_taskId;
  record.data = m_reply.empty() ? nullptr : m_reply.data();
  record.length = static_cast<int64_t>(m_reply.size());
  record.total = record.length;
  record.progress = 1.0f;
  record.listener = m_listener;
  Deliver(&CHttpUploadTask::m_completionDelegates, record);
}

bool CHttpUploadTask::Deliver(DelegateList CHttpUploadTask::*list, CDownloadResult& record) {
  // Copied under the lock, so a cancel that empties the lists meanwhile never
  // frees a delegate this delivery still calls.
  DelegateList copy;
  {
    std::lock_guard lock(m_lock);
    if (m_aborted) {
      return false;
    }
    for (const auto& delegate : this->*list) {
      copy.emplace_back(delegate->Copy());
    }
  }
  if (copy.empty()) {
    return true;
  }
  // Declared after copy and so destroyed before it, since the guards are given raw pointers to the
  // delegates in copy. They also get a test of m_aborted, for an Abort that comes after the
  // copying.
  CHttpDelegateList guarded;
  for (const auto& delegate : copy) {
    guarded.Add(CAbortGuardDelegate(this, delegate.get(), [this] { return IsAborted(); }));
  }
  if (m_mainWindow != nullptr) {
    // SendMessage returns once the window has handled the message, so the record, the list and the
    // reply data they point to stay valid throughout. The worker waits meanwhile, without m_lock.
    return SendMessage(m_mainWindow, kUploadReplyMessage, reinterpret_cast<WPARAM>(&guarded),
                       reinterpret_cast<LPARAM>(&record)) != 0;
  }
  return guarded.Fire(&record);
}
