/*
 * Runs two chains of cloud downloads in which the end of one request queues the next. The card's
 * chain leads from Start through OnCatalogDownloaded and OnPageListDownloaded to the cover, whose
 * end goes to the base class; the chapter's chain loops between FetchPage and OnPageDone, with
 * m_index as its position. A task id of zero stands for no request, and Cancel, Pause and Resume
 * test it first. No method here touches a member after EndWith or OnFinished has told of the end.
 */
#include "resource/download/ebook_downloader.h"

#include <algorithm>
#include <filesystem>

#include "app/settings/app_settings.h"
#include "cloud/cache/cache_download_plan.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/platform_host_settings.h"
#include "cloud/download/cloud_download.h"
#include "core/events/http_delegate.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "resource/download/asset_downloader.h"

// Gives the planner the same kind 20 and size 1200 that FetchPage requests; the two must change
// together, or the path would no longer be that of the downloaded page.
std::wstring EBookPagePath(const std::wstring& identifier, const std::wstring& pageAddress) {
  const size_t slash = pageAddress.rfind(L'/');
  if (slash == std::wstring::npos) return {};
  const std::wstring name = pageAddress.substr(slash + 1);
  // An address ending in "/" leaves an empty name, "." and ".." name folders, and a backslash
  // separates folders on Windows, so none of these stands for a single file.
  if (name.empty() || name == L"." || name == L".." || name.find(L'\\') != std::wstring::npos ||
      std::any_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; })) {
    return {};
  }
  SCacheRequest request;
  request.location = pageAddress;
  request.identifier = identifier;
  request.number = CEBookChapterDownloader::kPageKind;
  request.size = CEBookChapterDownloader::kPageSize;
  const auto plan = PlanCacheDownload(ECacheKind::kEBook, request, {PlatformHosts().cdnCsHost, {}});
  return plan ? FullCachePath(plan->localPath) : std::wstring();
}

CEBookDownloader::~CEBookDownloader() = default;

// The progress delegate is empty, so the catalog and the page list report no progress of their
// own. Zero means that nothing was queued, which both callers turn into status 12000.
uint32_t CEBookDownloader::FetchPackageFile(const wchar_t* relative, bool (CEBookDownloader::*completion)(void*)) {
  SCloudResource resource;
  resource.address = EBookPackageFile(m_address, relative);
  resource.nameKey = m_identifier;
  resource.kind = kPackageFileKind;
  return ZVCloudDownloadResource(CHttpDelegateStatic(nullptr), MakeHttpDelegate(this, completion), resource);
}

void CEBookDownloader::EndWith(int status) {
  CDownloadResult ended;
  ended.code = status;
  OnFinished(ended);
}

bool CEBookDownloader::Start() {
  m_catalogTask = FetchPackageFile(kEBookCatalogFile, &CEBookDownloader::OnCatalogDownloaded);
  if (m_catalogTask != 0) return true;
  EndWith(kStepNotQueuedStatus);
  return false;
}

// The task id is cleared first, so a Cancel that comes while EndWith tells the listeners finds no
// running step. The stop is tested before the result, so a cancelled download ends as stopped even
// when the step itself succeeded or failed.
const CDownloadResult* CEBookDownloader::StepResult(void* argument, uint32_t& task) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  task = 0;
  if (m_cancelled) {
    EndWith(kStoppedStatus);
    return nullptr;
  }
  if (result == nullptr || result->code != 0) {
    EndWith(kUnreadableStatus);
    return nullptr;
  }
  return result;
}

bool CEBookDownloader::OnCatalogDownloaded(void* argument) {
  const CDownloadResult* result = StepResult(argument, m_catalogTask);
  if (result == nullptr) return true;
  // A catalog that cannot be read only leaves the chapters short.
  m_chapters = ReadEBookCatalog(ReadWholeFile(result->path, true), GetAppSettings()->ReadInt(setting::kEBookCatalogDepth));
  m_pageListTask = FetchPackageFile(kEBookPageListFile, &CEBookDownloader::OnPageListDownloaded);
  if (m_pageListTask == 0) EndWith(kStepNotQueuedStatus);
  return true;
}

bool CEBookDownloader::OnPageListDownloaded(void* argument) {
  const CDownloadResult* result = StepResult(argument, m_pageListTask);
  if (result == nullptr) return true;
  // The title path is read now and not in Start, so the chapter that is current when the page list
  // arrives decides. Without a current chapter the path is empty, no ids are collected, and the
  // download ends with status 12.
  const std::vector<std::wstring> pageIds = CollectChapterPageIds(m_chapters, CurrentChapterTitlePath());
  const std::optional<std::vector<std::wstring>> pages = ReadEBookPageList(ReadWholeFile(result->path, true), pageIds);
  if (!pages) {
    std::error_code ignored;
    std::filesystem::remove(ToFsPath(result->path), ignored);
    EndWith(kUnreadableStatus);
    return true;
  }
  // A list that was read but names no page of this chapter is not deleted: the file is sound and
  // may still serve another chapter.
  if (pages->empty()) {
    EndWith(kUnreadableStatus);
    return true;
  }
  m_pages = *pages;
  SCloudResource cover;
  cover.address = m_pages.front();
  cover.nameKey = m_identifier;
  cover.kind = kCoverKind;
  cover.pixelSize = kCoverSize;
  // Only the cover request carries the downloader's parameters; the two package files are fetched
  // without them.
  cover.listener = GetParameters();
  m_coverTask = ZVCloudDownloadResource(CHttpDelegate<CResourceDownloader>(this, &CResourceDownloader::OnHttpDone),
                                        CHttpDelegate<CResourceDownloader>(this, &CResourceDownloader::OnHttpFinished),
                                        cover);
  if (m_coverTask == 0) EndWith(kStepNotQueuedStatus);
  return true;
}

uint32_t CEBookDownloader::RunningTask() const {
  // Within one run at most one id is set, because StepResult clears a step's id before the next
  // step is queued.
  return m_catalogTask != 0 ? m_catalogTask : m_pageListTask != 0 ? m_pageListTask : m_coverTask;
}

void CEBookDownloader::Cancel() {
  const uint32_t task = RunningTask();
  if (task == 0 || m_cancelled) {
    NotifyState(kTransferStopped);
    return;
  }
  // Set before the engine is asked, because StepResult reads it when the step's end is delivered
  // in spite of the cancel. A further Cancel then only repeats the stopped state.
  m_cancelled = true;
  if (ZVCloudCancelDownload(task, nullptr, nullptr) == 0) {
    // The engine is delivering the step's end already: that end stops the download, starting no next step.
    NotifyState(kTransferStopped);
    return;
  }
  NotifyState(kTransferStopped);
  // A cancelled request reports nothing more, so the end has to be told from here.
  EndWith(kStoppedStatus);
}

void CEBookDownloader::Pause() {
  const uint32_t task = RunningTask();
  // The flag pairs Pause with Resume: a second Pause, or a Resume without a Pause before it, does
  // nothing.
  if (task == 0 || m_paused) return;
  m_paused = true;
  NotifyState(kTransferPaused);
  CZVCloudFileManager::GetInstance()->PauseDownload(task, MakeHttpDelegate(this, &CEBookDownloader::OnPaused));
}

bool CEBookDownloader::OnPaused(void*) {
  NotifyState(kTransferPaused);
  return true;
}

void CEBookDownloader::Resume() {
  const uint32_t task = RunningTask();
  if (task == 0 || !m_paused) return;
  m_paused = false;
  CZVCloudFileManager::GetInstance()->ResumeDownload(task);
  NotifyState(kTransferResumed);
}

ITransfer* CEBookDownloader::Clone() {
  auto* copy = new CEBookDownloader(m_address, m_identifier, m_title, m_md5);
  copy->SetParameters(CloneKeptParameters());
  return copy;
}

void CEBookChapterDownloader::EndWith(int status) {
  // Cleared before the listeners are told, so a Cancel, Pause or Resume they make in return stops
  // at its first test.
  m_taskId = 0;
  CDownloadResult ended;
  ended.code = status;
  OnFinished(ended);
}

bool CEBookChapterDownloader::Start() {
  m_index = 0;
  if (m_pages.empty()) {
    // Ended like any download that cannot be queued, so that nobody is left holding it.
    EndWith(kNotQueuedStatus);
    return false;
  }
  return FetchPage();
}

// Needs m_index below the number of pages: Start turns an empty chapter away first, and OnPageDone
// compares the raised index before it calls.
bool CEBookChapterDownloader::FetchPage() {
  SCloudResource page;
  page.address = m_pages[m_index];
  page.nameKey = m_identifier;
  page.kind = kPageKind;
  page.pixelSize = kPageSize;
  page.listener = GetParameters();
  m_taskId = ZVCloudDownloadResource(MakeHttpDelegate(this, &CEBookChapterDownloader::OnPageProgress),
                                     MakeHttpDelegate(this, &CEBookChapterDownloader::OnPageDone), page);
  if (m_taskId != 0) return true;
  EndWith(kNotQueuedStatus);
  return false;
}

bool CEBookChapterDownloader::OnPageProgress(void* argument) {
  const auto* given = static_cast<const CDownloadResult*>(argument);
  if (given == nullptr) return true;
  CDownloadResult chapter = *given;
  // Each page counts as an equal share, whatever its size in bytes. With 4 pages, m_index 2 and
  // half of that page loaded, the chapter stands at (2 + 0.5) / 4 = 0.625.
  chapter.progress = (static_cast<float>(m_index) + given->progress) / static_cast<float>(m_pages.size());
  return OnHttpDone(&chapter);
}

bool CEBookChapterDownloader::OnPageDone(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  // The page's own status is not passed on, and the pages after it are not requested.
  if (result == nullptr || result->code != 0) {
    EndWith(kNotQueuedStatus);
    return true;
  }
  if (++m_index < m_pages.size()) {
    // The result can be ignored, since FetchPage has already ended the download if the page was
    // not queued.
    FetchPage();
    return true;
  }
  m_taskId = 0;
  CDownloadResult last = *result;
  // The record now stands for the whole chapter, so the listeners get no pointer to the bytes of
  // its last page.
  last.data = nullptr;
  OnFinished(last);
  return true;
}

void CEBookChapterDownloader::Cancel() {
  if (m_taskId == 0) return;
  if (ZVCloudCancelDownload(m_taskId, nullptr, nullptr) == 0) {
    // The engine is delivering the page's end already: it finishes the downloader.
    NotifyState(kTransferStopped);
    return;
  }
  NotifyState(kTransferStopped);
  EndWith(kStoppedStatus);
}

// Unlike the card's Pause, this one tells nothing at once: the paused state goes out from OnPaused
// when the engine calls back. No flag is kept either, so each Resume during a running task is
// passed on.
void CEBookChapterDownloader::Pause() {
  if (m_taskId == 0) return;
  CZVCloudFileManager::GetInstance()->PauseDownload(m_taskId, MakeHttpDelegate(this, &CEBookChapterDownloader::OnPaused));
}

bool CEBookChapterDownloader::OnPaused(void*) {
  NotifyState(kTransferPaused);
  return true;
}

void CEBookChapterDownloader::Resume() {
  if (m_taskId == 0) return;
  CZVCloudFileManager::GetInstance()->ResumeDownload(m_taskId);
  NotifyState(kTransferResumed);
}

ITransfer* CEBookChapterDownloader::Clone() {
  auto* copy = new CEBookChapterDownloader(m_identifier, m_title, m_md5, {}, m_kind);
  copy->SetAccessLevel(GetAccessLevel());
  copy->SetParameters(CloneKeptParameters());
  return copy;
}
