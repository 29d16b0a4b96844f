/*
 * Starts, joins, pauses, resumes and cancels cache downloads. A request goes from Download through
 * PlanCacheDownload to Start, which tries the finished records, then a running download under the
 * same key, then a new engine task. An answer from the cache gets an id of its own and reaches the
 * caller later, through the worker and the notify window. m_recordsLock guards the maps and is let
 * go before the engine or a caller's delegate is invoked; m_workerLock guards the worker's flags.
 * Initialize must come first, since Start returns 0 without an engine.
 */
#include "cloud/cache/zv_cloud_file_manager.h"

#include <filesystem>
#include <vector>

#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file.h"
#include "cloud/platform_host_settings.h"
#include "cloud/statistics/statistics_host.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/thread/singleton.h"
#include "net/http_task_manager.h"
#include "net/secure_transport.h"
#include "platform/win/message_queue.h"

namespace {

constexpr int kDownloadPriority = 80;
constexpr int kHostPort = 80;
constexpr char kMissingReportPrefix[] = "missing_resource=[File Missing]: ";

bool IsFile(const std::wstring& path, int64_t* size = nullptr) {
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(ToFsPath(path), error);
  if (regular && size != nullptr) {
    *size = static_cast<int64_t>(std::filesystem::file_size(ToFsPath(path), error));
  }
  return regular;
}

}  // namespace

CZVCloudFileManager* CZVCloudFileManager::GetInstance() { return orva::CSingleton<CZVCloudFileManager>::GetInstance(); }

CZVCloudFileManager::CZVCloudFileManager() = default;

// A std::thread destroyed while joinable ends the program, so the worker is stopped and joined
// first.
CZVCloudFileManager::~CZVCloudFileManager() { StopWorker(); }

int CZVCloudFileManager::Initialize(CHttpTaskManager* engine) {
  m_engine = engine;
  // The root is settled before LoadHistory, since history.dat lies in the cache directory. When
  // the tree cannot be made there, the program's own folder takes its place.
  if (!CreateCacheTree(GetCloudCacheRoot(), kCacheFolderCount)) {
    SetCloudCacheRoot(GetAppDirectory());
    CreateCacheTree(GetCloudCacheRoot(), kCacheFolderCount);
  }
  if (!m_worker.joinable()) {
    m_worker = std::thread([this] { WorkerLoop(); });
  }
  LoadHistory();
  return 1;
}

void CZVCloudFileManager::SetNotifyWindow(HWND window) { m_notifyWindow = window; }

int CZVCloudFileManager::CancelAllDownloads() {
  std::map<uint32_t, CZVCloudFile*> running;
  {
    std::lock_guard lock(m_recordsLock);
    // The swap empties the map under the lock and leaves the records to this call alone, so Abort
    // and the engine can run without the lock.
    running.swap(m_runningById);
    m_runningByKey.clear();
    m_answers.clear();
  }
  for (const auto& [id, file] : running) {
    file->Abort();
    // Zero means the engine is already completing the task and will still call OnComplete;
    // deleting the record now would leave that call a freed object.
    if (m_engine->CancelTask(id) == 0) {
      file->ReleaseAtCompletion();
    } else {
      file->Release();
    }
  }
  SaveHistory();
  return 1;
}

uint32_t CZVCloudFileManager::Download(ECacheKind kind, const CHttpDelegateBase& completion,
                                       const CHttpDelegateBase& progress, const SCacheRequest& request, void* listener,
                                       const std::wstring& tag, const std::wstring& session) {
  const auto plan = PlanCacheDownload(kind, request, {PlatformHosts().cdnCsHost, GetFontDirectory()});
  if (!plan) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Cache download of kind %d refused: %ls",
             static_cast<int>(kind), request.location.c_str());
    // 0 is no task id: it tells the caller that nothing was started and that no delegate will be
    // called.
    return 0;
  }
  for (const std::wstring& folder : plan->folders) {
    std::error_code error;
    std::filesystem::create_directories(ToFsPath(FullCachePath(folder)), error);
  }
  if (plan->registerIdentifier) {
    // Start computes the same key from the same address, so the identifier leads to the record
    // that Finish files.
    SetKeyForIdentifier(request.identifier, DownloadKey(plan->address));
  }
  const int64_t resume = plan->readResume ? ReadResumeOffset(plan->localPath) : 0;
  CHttpDelegateStatic none(nullptr);
  return Start(plan->host.empty() ? PlatformHosts().cdnCsHost : plan->host, progress, none, plan->address,
               plan->localPath, resume, completion, listener, tag, plan->session.empty() ? session : plan->session);
}

uint32_t CZVCloudFileManager::StartDownload(const CHttpDelegateBase& progress, const CHttpDelegateBase& start,
                                            const std::wstring& address, const std::wstring& localPath,
                                            int64_t resumeOffset, const CHttpDelegateBase& completion, void* listener,
                                            const std::wstring& tag, const std::wstring& session) {
  return Start(PlatformHosts().cdnCsHost, progress, start, address, localPath, resumeOffset, completion, listener, tag,
               session);
}

uint32_t CZVCloudFileManager::StartDownloadFromHost(const CHttpDelegateBase& progress, void* listener,
                                                    const std::wstring& host, const std::wstring& path,
                                                    const std::wstring& localPath, int64_t resumeOffset,
                                                    const CHttpDelegateBase& completion, const std::wstring& tag,
                                                    const std::wstring& session) {
  // A delegate without a function is dropped by CZVCloudFile::Add, so these downloads have no
  // start callback.
  CHttpDelegateStatic none(nullptr);
  return Start(host, progress, none, path, localPath, resumeOffset, completion, listener, tag, session);
}

uint32_t CZVCloudFileManager::Start(const std::wstring& host, const CHttpDelegateBase& progress,
                                    const CHttpDelegateBase& start, const std::wstring& address,
                                    const std::wstring& localPath, int64_t resumeOffset,
                                    const CHttpDelegateBase& completion, void* listener, const std::wstring& tag,
                                    const std::wstring& session) {
  if (m_engine == nullptr) {
    return 0;
  }
  std::wstring encoded = EncodeDownloadAddress(address);
  // Taken from the address before the session is appended, so requests for one file under
  // different sessions share one running download and one finished record.
  const uint32_t key = DownloadKey(address);
  if (const uint32_t answer = AnswerFromCache(key, completion, listener, tag)) {
    return answer;
  }
  uint32_t joined = 0;
  bool resume = false;
  {
    std::lock_guard lock(m_recordsLock);
    if (auto running = m_runningByKey.find(key); running != m_runningByKey.end()) {
      // Only the delegates join; the running record keeps the local path, tag and offset it was
      // created with.
      running->second->AttachDelegates(completion, progress, listener);
      joined = running->second->TaskId();
      resume = running->second->IsPaused();
    }
  }
  if (joined != 0) {
    // ResumeDownload takes m_recordsLock itself, so it is called after the block above has let go.
    if (resume) {
      ResumeDownload(joined);
    }
    return joined;
  }
  if (!session.empty()) {
    encoded += L"&session=" + session;
  }
  auto* file = new CZVCloudFile(this, key, encoded, localPath, resumeOffset, completion, listener, tag, progress, start);
  // The engine builds a stream's address from host and path, so a whole address is split here.
  const std::wstring path = StripHttpHost(encoded);
  const std::wstring server = path.size() == encoded.size() ? host : encoded.substr(7, encoded.size() - path.size() - 7);
  // A file asked for with a session comes over https alone.
  const int port = CarriesSession(path) ? kSecurePort : kHostPort;
  const uint32_t id =
      m_engine->AddTask(server, path, L"", L"GET", "", port, MakeHttpDelegate(file, &CZVCloudFile::OnComplete),
                        MakeHttpDelegate(file, &CZVCloudFile::OnData), MakeHttpDelegate(file, &CZVCloudFile::OnHeaders),
                        true, true, resumeOffset, nullptr);
  if (id == 0) {
    delete file;
    return 0;
  }
  m_engine->SetTaskPriority(id, kDownloadPriority);
  // Setting the id and the map entries after AddTask is in time, because the engine delivers its
  // callbacks on the thread that runs Start.
  file->SetTaskId(id);
  std::lock_guard lock(m_recordsLock);
  m_runningById[id] = file;
  m_runningByKey[key] = file;
  return id;
}

// Returns 0 when the cache cannot answer and the caller has to download. Otherwise it only queues
// the answer, so the caller holds the id before its completion is called.
uint32_t CZVCloudFileManager::AnswerFromCache(uint32_t key, const CHttpDelegateBase& completion, void* listener,
                                              const std::wstring& tag) {
  std::lock_guard lock(m_recordsLock);
  const auto finished = m_finishedPaths.find(key);
  if (finished == m_finishedPaths.end()) {
    return 0;
  }
  const std::wstring full = FullCachePath(finished->second);
  int64_t size = 0;
  // The record alone proves nothing: the file may have been deleted since, and Finish files failed
  // downloads as well.
  if (!IsFile(full, &size)) {
    return 0;
  }
  const auto recorded = m_finishedTags.find(key);
  // Tags matter only when the caller gives one: with v1 recorded, a request for v2 downloads
  // again, while an empty tag takes the file on disk.
  if (!tag.empty() && recorded != m_finishedTags.end() && recorded->second != tag) {
    return 0;
  }
  const uint32_t id = NewAnswerIdLocked();
  SCacheAnswer& answer = m_answers[id];
  answer.result.taskId = id;
  answer.result.total = size;
  answer.result.progress = 1.0f;
  answer.result.path = full;
  answer.result.listener = listener;
  if (completion.Function() != nullptr) {
    answer.completion.reset(completion.Copy());
  }
  {
    // Setting the flag under the lock keeps the wake from being lost between the worker's test and
    // its wait. m_workerLock is taken inside m_recordsLock here; WorkerLoop lets go of the one
    // before taking the other, so the two cannot deadlock.
    std::lock_guard wake(m_workerLock);
    m_workerSignalled = true;
  }
  m_workerWake.notify_one();
  return id;
}

uint32_t CZVCloudFileManager::NewAnswerIdLocked() {
  uint32_t id = 0;
  // Answers and engine tasks share one range of ids, because CancelDownload and RemoveListeners
  // accept either; 0 stays reserved for failure.
  while (id == 0 || m_runningById.count(id) != 0 || m_answers.count(id) != 0) {
    id = m_idSource();
  }
  return id;
}

void CZVCloudFileManager::WorkerLoop() {
  for (;;) {
    {
      std::unique_lock lock(m_workerLock);
      m_workerWake.wait(lock, [this] { return m_workerSignalled || m_workerStopping; });
      // One flag can stand for several answers, since the pass below collects all that are unsent.
      // A stop is tested first, so answers still waiting then are not sent.
      m_workerSignalled = false;
      if (m_workerStopping) {
        m_workerExited = true;
        return;
      }
    }
    std::vector<std::pair<uint32_t, CDownloadResult>> waiting;
    {
      std::lock_guard lock(m_recordsLock);
      for (auto& [id, answer] : m_answers) {
        if (!answer.sent) {
          answer.sent = true;
          waiting.emplace_back(id, answer.result);
        }
      }
      if (m_notifyWindow == nullptr) {
        m_answers.clear();  // nobody to tell: answers before the main frame exists are dropped
        waiting.clear();
      }
    }
    for (auto& [id, result] : waiting) {
      // The main frame runs the list on its thread, where cancels happen too,
      // so an answer cancelled while this one was on its way is dropped there.
      CHttpDelegateList list;
      list.Add(MakeHttpDelegate(this, &CZVCloudFileManager::DeliverCacheAnswer));
      result.authorizationFailure = 0;
      // SendMessage returns only after the window has handled the message, so list and result can
      // live on this thread. m_recordsLock must not be held here: DeliverCacheAnswer takes it on
      // the window's thread while this one waits.
      SendMessage(m_notifyWindow, kHttpReplyMessage, reinterpret_cast<WPARAM>(&list),
                  reinterpret_cast<LPARAM>(&result));
      // Still here once the frame has handled the message: it never reached the caller.
      std::lock_guard lock(m_recordsLock);
      m_answers.erase(id);
    }
  }
}

bool CZVCloudFileManager::DeliverCacheAnswer(void* argument) {
  auto* result = static_cast<CDownloadResult*>(argument);
  std::unique_ptr<CHttpDelegateBase> completion;
  {
    std::lock_guard lock(m_recordsLock);
    auto answer = m_answers.find(result->taskId);
    if (answer == m_answers.end()) {
      return false;
    }
    // Moved out under the lock and invoked after it, so the completion may itself start or cancel
    // downloads. It is null when RemoveListeners detached the caller, and then only the entry
    // goes.
    completion = std::move(answer->second.completion);
    m_answers.erase(answer);
  }
  return completion != nullptr && completion->Invoke(result);
}

void CZVCloudFileManager::StopWorker() {
  if (!m_worker.joinable()) {
    return;
  }
  {
    std::lock_guard lock(m_workerLock);
    m_workerStopping = true;
  }
  m_workerWake.notify_one();
  // The worker may be sending an answer to a window of this thread: serve it until the worker is out.
  for (;;) {
    {
      std::lock_guard lock(m_workerLock);
      if (m_workerExited) {
        break;
      }
    }
    MSG msg;
    // PeekMessage also dispatches messages sent from other threads, which lets a worker blocked in
    // SendMessage go on; a bare join would leave both threads waiting for each other. PM_NOREMOVE
    // leaves posted messages in the queue.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_worker.join();
}

CZVCloudFile* CZVCloudFileManager::FindLocked(uint32_t taskId) const {
  const auto found = m_runningById.find(taskId);
  return found == m_runningById.end() ? nullptr : found->second;
}

bool CZVCloudFileManager::RemoveRunningLocked(CZVCloudFile* file) {
  const auto byId = m_runningById.find(file->TaskId());
  if (byId == m_runningById.end() || byId->second != file) {
    return false;
  }
  m_runningById.erase(byId);
  // The entry under the key is erased only when it leads to this record, so another record filed
  // there stays reachable.
  if (auto byKey = m_runningByKey.find(file->Key()); byKey != m_runningByKey.end() && byKey->second == file) {
    m_runningByKey.erase(byKey);
  }
  return true;
}

int CZVCloudFileManager::CancelDownload(uint32_t taskId) {
  CZVCloudFile* file = nullptr;
  {
    std::lock_guard lock(m_recordsLock);
    // An answer has no engine task, so erasing it is the whole cancel. If its message is already
    // on the way, DeliverCacheAnswer finds no entry and calls nobody.
    if (m_answers.erase(taskId) != 0) {
      return 1;
    }
    file = FindLocked(taskId);
    if (file == nullptr) {
      return 1;
    }
    RemoveRunningLocked(file);
  }
  file->Abort();
  if (m_engine->CancelTask(taskId) == 0) {
    file->ReleaseAtCompletion();
  } else {
    file->Release();
  }
  return 1;
}

int CZVCloudFileManager::RemoveListeners(uint32_t taskId, const CHttpDelegateBase* completion,
                                         const CHttpDelegateBase* progress) {
  CHttpDelegateStatic none(nullptr);
  std::lock_guard lock(m_recordsLock);
  if (CZVCloudFile* file = FindLocked(taskId)) {
    file->RemoveDelegates(completion != nullptr ? *completion : none, progress != nullptr ? *progress : none);
  }
  // A file the cache held already is answered later; a caller that detaches
  // meanwhile (a card that went) must not hear that answer either.
  const auto answer = m_answers.find(taskId);
  if (completion != nullptr && answer != m_answers.end() && answer->second.completion != nullptr &&
      answer->second.completion->Equals(*completion)) {
    answer->second.completion.reset();
  }
  return 1;
}

int CZVCloudFileManager::PauseDownload(uint32_t taskId, const CHttpDelegateBase& onPaused) {
  CZVCloudFile* file = nullptr;
  {
    std::lock_guard lock(m_recordsLock);
    file = FindLocked(taskId);
    if (file == nullptr) {
      return 1;
    }
    if (!file->IsPaused()) {
      file->AddPausedDelegate(onPaused);
      // Clears an earlier resume request, which would make OnStopped restart the task instead of
      // pausing it.
      file->SetResumeRequested(false);
    }
  }
  // The pause takes effect in OnStopped; until that runs, IsPaused stays false.
  m_engine->StopTask(taskId, MakeHttpDelegate(file, &CZVCloudFile::OnStopped));
  return 1;
}

int CZVCloudFileManager::ResumeDownload(uint32_t taskId) {
  int64_t offset = -1;
  {
    std::lock_guard lock(m_recordsLock);
    CZVCloudFile* file = FindLocked(taskId);
    if (file == nullptr) {
      return 1;
    }
    if (!file->IsPaused()) {
      // No stop has been confirmed, so there is nothing to restart yet. The request is left for
      // OnStopped, which restarts the task itself; the next PauseDownload clears it if it was not
      // used.
      file->SetResumeRequested(true);
      return 1;
    }
    // The offset comes from the progress file; when that is missing it is 0 and the download
    // begins again from the start.
    offset = ReadResumeOffset(file->GetLocalPath());
    file->SetResumeOffset(offset);
    file->SetPaused(false);
  }
  m_engine->RestartTask(taskId, offset);
  return 1;
}

int CZVCloudFileManager::GetWaiterCount(uint32_t taskId) {
  std::lock_guard lock(m_recordsLock);
  const CZVCloudFile* file = FindLocked(taskId);
  // Counts the completion delegates of a running download; an unknown id and an answer from the
  // cache both give 0.
  return file == nullptr ? 0 : file->WaiterCount();
}

void CZVCloudFileManager::Finish(CZVCloudFile* file) {
  {
    std::lock_guard lock(m_recordsLock);
    // A completion delegate may have cancelled this download just before; the record is then out
    // of the maps already and this call changes nothing.
    RemoveRunningLocked(file);
    m_finishedPaths[file->Key()] = file->GetLocalPath();
    m_finishedTags[file->Key()] = file->GetTag();
  }
  // OnComplete is still running in this record, so the delete waits until its CBusy goes out of
  // scope.
  file->Release();
}

void CZVCloudFileManager::ReportMissingFile(const std::wstring& address) {
  if (m_engine != nullptr) {
    // The session is cut off first, so it does not travel in the report.
    SendMissingResourceReport(kMissingReportPrefix + WideToAnsi(WithoutSession(address)));
  }
}
