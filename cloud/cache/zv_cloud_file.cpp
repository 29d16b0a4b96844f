/*
 * Carries one download from the answer's headers to the finished file. OnHeaders judges the answer
 * and opens the partial file, OnData appends blocks and reports progress at intervals, and
 * OnComplete renames a whole file into place, tells the waiters and hands the record back to the
 * manager. OnStopped turns a stop into a pause or an immediate restart. The flags set by the first
 * two decide what OnComplete does, and m_resumeOffset joins the bytes already on disk to those
 * still announced.
 */
#include "cloud/cache/zv_cloud_file.h"

#include <filesystem>

#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/text/program_paths.h"
#include "net/http_task_manager.h"
#include "platform/win/clock.h"

namespace {

constexpr uint32_t kProgressIntervalMs = 1000;
constexpr int32_t kRangeNotSatisfiable = 33;
constexpr int32_t kRangeStatus = 416;
constexpr size_t kErrorSniffBytes = 511;
constexpr char kNotFoundCode[] = "\"CS/DOWNLOAD_DENTRY_NOT_FOUND\"";

// An error can arrive as a body in place of the file, so a block counts as one when it starts with
// a brace and holds the code within its first 511 bytes.
bool IsNotFoundAnswer(const char* data, int64_t length) {
  if (data == nullptr || length <= 0 || data[0] != '{') {
    return false;
  }
  const std::string head(data, static_cast<size_t>(std::min<int64_t>(length, kErrorSniffBytes)));
  return head.find(kNotFoundCode) != std::string::npos;
}

void DeleteFile(const std::wstring& path) {
  std::error_code error;
  std::filesystem::remove(ToFsPath(path), error);
}

}  // namespace

// Callbacks can nest, so the record goes only when the count is back at zero. Each callback
// declares its CBusy first, so that it is destroyed after everything else that touches the record.
CZVCloudFile::CBusy::~CBusy() {
  if (--m_file->m_busy == 0 && m_file->m_releasePending) {
    delete m_file;
  }
}

CZVCloudFile::CZVCloudFile(CZVCloudFileManager* manager, uint32_t key, std::wstring address, std::wstring localPath,
                           int64_t resumeOffset, const CHttpDelegateBase& completion, void* listener, std::wstring tag,
                           const CHttpDelegateBase& progress, const CHttpDelegateBase& start)
    : m_manager(manager),
      m_key(key),
      m_address(std::move(address)),
      m_localPath(std::move(localPath)),
      m_tag(std::move(tag)),
      m_resumeOffset(resumeOffset) {
  Add(m_completion, completion, listener);
  Add(m_progress, progress, listener);
  Add(m_start, start, listener);
}

std::wstring CZVCloudFile::FullPath() const { return FullCachePath(m_localPath); }

void CZVCloudFile::Add(List& list, const CHttpDelegateBase& delegate, void* listener) {
  if (delegate.Function() == nullptr) {
    return;
  }
  // A delegate already in the list keeps its one entry and takes the new listener, so a caller
  // that asks twice is told once.
  for (SEntry& entry : list) {
    if (entry.delegate->Equals(delegate)) {
      entry.listener = listener;
      return;
    }
  }
  list.push_back({std::unique_ptr<CHttpDelegateBase>(delegate.Copy()), listener});
}

void CZVCloudFile::Remove(List& list, const CHttpDelegateBase& delegate) {
  std::erase_if(list, [&](const SEntry& entry) { return entry.delegate->Equals(delegate); });
}

void CZVCloudFile::Fire(const List& list, CDownloadResult& result, bool withListeners) {
  List copies;
  for (const SEntry& entry : list) {
    copies.push_back({std::unique_ptr<CHttpDelegateBase>(entry.delegate->Copy()), entry.listener});
  }
  for (SEntry& entry : copies) {
    if (m_aborted) {
      return;
    }
    if (withListeners) {
      result.listener = entry.listener;
    }
    entry.delegate->Invoke(&result);
  }
}

void CZVCloudFile::AttachDelegates(const CHttpDelegateBase& completion, const CHttpDelegateBase& progress,
                                   void* listener) {
  Add(m_completion, completion, listener);
  Add(m_progress, progress, listener);
}

void CZVCloudFile::RemoveDelegates(const CHttpDelegateBase& completion, const CHttpDelegateBase& progress) {
  Remove(m_completion, completion);
  Remove(m_progress, progress);
}

void CZVCloudFile::AddPausedDelegate(const CHttpDelegateBase& onPaused) { Add(m_pausedDelegates, onPaused, nullptr); }

void CZVCloudFile::Abort() {
  m_file.Close();
  m_completion.clear();
  m_progress.clear();
  m_pausedDelegates.clear();
  m_start.clear();
  m_aborted = true;
}

void CZVCloudFile::Release() {
  if (m_busy > 0) {
    m_releasePending = true;
  } else {
    delete this;
  }
}

void CZVCloudFile::ReportMissingFile() {
  if (!m_reported) {
    m_reported = true;
    m_manager->ReportMissingFile(m_address);
  }
}

bool CZVCloudFile::OnHeaders(void* argument) {
  CBusy busy(this);
  auto& result = *static_cast<CDownloadResult*>(argument);
  if (IsQueueNotice(result)) {
    Fire(m_progress, result, false);
    return true;
  }
  if (m_aborted) {
    return false;
  }
  // For a continuation this is the remaining part: with 400 of 1000 bytes on disk, 600 are
  // announced and the partial file is opened for 600 + 400.
  m_announced = result.total;
  m_failed = m_rangeRefused = m_overflow = false;
  const bool partial = result.httpStatus == 206;
  // The range asked for lies past the file: what is on disk is not a prefix of it.
  if (result.httpStatus == kRangeStatus) {
    m_rangeRefused = true;
    return false;
  }
  // Must follow the test for 416: such an answer may announce no length and would otherwise be
  // reported as a missing file.
  if (result.httpStatus == 404 || result.total <= 0) {
    m_failed = true;
    ReportMissingFile();
    return false;
  }
  if (result.httpStatus / 100 != 2) {
    m_failed = true;
    return false;
  }
  // A whole file sent to a ranged request would land behind the bytes already there.
  if (m_resumeOffset > 0 && !partial) {
    m_rangeRefused = true;
    return false;
  }
  if (!m_file.Open(FullPath(), m_announced + m_resumeOffset)) {
    m_failed = true;
    return false;
  }
  m_written = m_resumeOffset;
  m_startTick = m_lastProgressTick = GetTickCount();
  Fire(m_start, result);
  return true;
}

bool CZVCloudFile::OnData(void* argument) {
  CBusy busy(this);
  auto& result = *static_cast<CDownloadResult*>(argument);
  if (m_aborted) {
    return false;
  }
  if (IsQueueNotice(result)) {
    Fire(m_progress, result, false);
    return true;
  }
  if (m_failed || !m_file.IsOpen()) {
    return false;
  }
  if (IsNotFoundAnswer(result.data, result.length)) {
    m_failed = true;
    ReportMissingFile();
    return false;
  }
  const int64_t wrote = m_file.Write(m_written, result.data, result.length);
  m_overflow = m_overflow || wrote < result.length;
  m_written += wrote;
  // Recorded after the write, so the count a later attempt resumes from does not run ahead of the
  // bytes handed to the file.
  m_file.RecordWritten(m_written);
  const uint32_t now = GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps: 0x00000100 - 0xFFFFFF00 is 512
  // ms.
  if (now - m_lastProgressTick < kProgressIntervalMs) {
    return true;
  }
  FillProgress(result, now);
  m_lastProgressTick = now;
  Fire(m_progress, result);
  return true;
}

void CZVCloudFile::FillProgress(CDownloadResult& result, uint32_t now) const {
  // For example, with 4096 KiB resumed, 6144 KiB announced, 7168 KiB written and 3 seconds
  // elapsed, progress is 0.7, speed 1024 KiB per second and the remaining time 3 seconds.
  const int64_t size = m_announced + m_resumeOffset;
  const int64_t elapsedMs = static_cast<int64_t>(now - m_startTick) + m_elapsedBefore;
  result.total = size;
  result.progress = size > 0 ? static_cast<float>(static_cast<double>(m_written) / static_cast<double>(size)) : 0.0f;
  const double seconds = static_cast<double>(elapsedMs) / 1000.0;
  const double speed = seconds > 0 ? (static_cast<double>(m_written - m_resumeOffset) / 1024.0) / seconds : 0.0;
  result.speed = speed > 0 ? static_cast<int32_t>(speed) : 0;
  result.elapsed = static_cast<int32_t>(elapsedMs / 1000);
  const int64_t remainingKb = std::max<int64_t>(size - m_written, 0) / 1024;
  result.remaining = static_cast<int32_t>(result.speed > 0 ? remainingKb / result.speed : remainingKb);
}

// Compares result.total as the engine delivered it, so this must run before OnComplete overwrites
// it with the whole size. A download of zero bytes does not count as complete.
bool CZVCloudFile::IsComplete(const CDownloadResult& result) const {
  return result.code == 0 && !m_failed && !m_overflow && !m_rangeRefused && m_written > 0 &&
         m_written == m_announced + m_resumeOffset && result.total == m_announced;
}

void CZVCloudFile::RemovePartialFiles() const {
  DeleteFile(FullPath() + L".zvf");
  DeleteFile(FullPath() + L".zvs");
}

bool CZVCloudFile::OnComplete(void* argument) {
  CBusy busy(this);
  auto& result = *static_cast<CDownloadResult*>(argument);
  result.path.clear();
  // Closed before the rename and the deletes below, which Windows can refuse for an open file.
  m_file.Close();
  if (m_aborted) {
    // The manager has already dropped this record; Release only marks it here, and busy deletes it
    // on the way out.
    if (m_releaseAtCompletion) {
      Release();
    }
    return false;
  }
  const std::wstring full = FullPath();
  if (IsComplete(result)) {
    std::error_code error;
    std::filesystem::rename(ToFsPath(full + L".zvf"), ToFsPath(full), error);
    if (!error) {
      // Filled in only once the file stands under its final name; after a failed rename the path
      // stays empty and the partial files remain.
      result.path = full;
      DeleteFile(full + L".zvs");
    }
  }
  if (result.code == kRangeNotSatisfiable || m_rangeRefused) {
    result.code = kRangeNotSatisfiable;
    // The bytes on disk cannot be continued; with them gone, the next attempt finds no progress
    // file and starts at 0.
    RemovePartialFiles();
  }
  result.total = m_announced + m_resumeOffset;
  result.progress = result.path.empty() ? result.progress : 1.0f;
  Fire(m_completion, result);
  m_manager->Finish(this);
  return true;
}

bool CZVCloudFile::OnStopped(void*) {
  CBusy busy(this);
  if (m_aborted) {
    return false;
  }
  m_file.Close();
  // Zero marks a clock that is not running, so a second stop before new headers adds no time
  // twice.
  if (m_startTick != 0) {
    m_elapsedBefore += static_cast<int64_t>(GetTickCount() - m_startTick);
    m_startTick = 0;
  }
  if (!m_resumeRequested) {
    m_paused = true;
    CDownloadResult result;
    result.taskId = m_taskId;
    Fire(m_pausedDelegates, result);
    return true;
  }
  // A resume asked for before the engine confirmed the stop lands here, and the paused delegates
  // are not told. The offset comes from the progress file, which is why the file is closed first.
  m_resumeRequested = false;
  m_paused = false;
  m_resumeOffset = ReadResumeOffset(m_localPath);
  m_manager->Engine()->RestartTask(m_taskId, m_resumeOffset);
  return true;
}
