/*
 * A request becomes a CSlideImageJob, which the worker takes through Run: Export derives and
 * creates the cache folder, has the controller write the images and fills a result, and Report
 * sends that result to the frame window. Failures before or during the export end in a status and
 * are reported like a success. Cancellation is a flag looked at before the export and again before
 * the report, and its address also goes to the controller. The static folder and count helpers
 * need no job, so a requester can look into the cache by itself.
 */
#include "remote/jobs/slide_image_exporter.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <vector>

#include "core/hash/crc32.h"
#include "core/text/program_paths.h"
#include "core/thread/singleton.h"
#include "platform/dui/delegate.h"
#include "platform/win/message_queue.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/jobs/job_id.h"

namespace {

std::wstring SlideCacheFolder(const std::wstring& name) {
  return JoinPath(GetAppDirectory(), JoinPath(L"Cache\\PPTSlides", name));
}

// No manager gives 0 as well, so callers cannot tell that from a manager whose mode is 0.
int HostMode() {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  return manager != nullptr ? manager->Mode() : 0;
}

bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return towlower(x) == towlower(y); });
}

// The slide number of a "Slide_<n>.<extension>" name, or nothing.
std::optional<int> SlideNumberOf(const std::wstring& name, const std::wstring& extension) {
  int number = 0;
  // Room for the 8 characters the format accepts and the terminator, so a longer extension never
  // matches.
  wchar_t found[9] = {};
  if (swscanf(name.c_str(), L"Slide_%d.%8ls", &number, found) != 2) return std::nullopt;
  // Rebuilding the name rejects what the scan lets through: "Slide_01.png" scans as 1 but rebuilds
  // as "Slide_1.png", and text left over after the extension makes the two differ as well.
  if (name != L"Slide_" + std::to_wstring(number) + L"." + found) return std::nullopt;
  if (!SameTextIgnoringCase(found, extension)) return std::nullopt;
  return number;
}

bool MakeFolder(const std::wstring& folder) {
  std::error_code error;
  std::filesystem::create_directories(ToFsPath(folder), error);
  // A folder that already exists is no error, so this is true for it too.
  return !error;
}

}  // namespace

CSlideImageExporter::CSlideImageExporter() : m_jobs([this](CSlideImageJob& job) { Run(job); }) {}

CSlideImageExporter* CSlideImageExporter::GetInstance() { return orva::CSingleton<CSlideImageExporter>::GetInstance(); }

uint32_t CSlideImageExporter::AddJob(const std::wstring& file, int width, int height,
                                     const CEventDelegateBase& delegate, int first, int last, bool resume,
                                     const std::wstring& extension) {
  auto job = std::make_unique<CSlideImageJob>();
  job->file = file;
  job->callback.Add(delegate);
  job->resume = resume;
  job->id = NextJobId();
  job->width = width;
  job->height = height;
  job->first = first;
  job->last = last;
  job->extension = extension;
  // Read before the move, since the worker may finish and free the job before this function
  // returns.
  const uint32_t id = job->id;
  m_jobs.Add(id, std::move(job));
  return id;
}

void CSlideImageExporter::CancelJob(uint32_t id) {
  if (id == 0) return;
  // The list is cleared along with the flag, so a result already on its way to the UI thread finds
  // no delegate to run.
  m_jobs.WithJob(id, [](CSlideImageJob& job) {
    job.callback.Clear();
    job.cancelled = true;
  });
}

std::optional<std::wstring> CSlideImageExporter::GetExportFolder(const std::wstring& file) {
  if (file == kCurrentPresentationJob) return SlideCacheFolder(kCurrentPresentationJob);
  const uint32_t crc = GetFileCrc32ByStream(file);
  // CRC 0 may mean the file could not be read. With a non-zero host mode it is accepted, and the
  // folder name then ends in _00000000.
  if (crc == 0 && HostMode() == 0) return std::nullopt;
  std::wstring name = FromFsPath(ToFsPath(file).stem());
  if (name.empty()) return std::nullopt;
  // The cut comes before the suffix is added, so the CRC is never lost: a 140-character name
  // becomes 130 plus 9 characters. The CRC keeps files of the same name but different content
  // apart.
  if (name.size() > kSlideFolderNameChars) name.resize(kSlideFolderNameChars);
  wchar_t suffix[16];
  swprintf(suffix, 16, L"_%08x", crc);
  return SlideCacheFolder(name + suffix);
}

int CSlideImageExporter::CountExistingSlideImages(const std::wstring& folder, const std::wstring& extension) {
  std::vector<int> numbers;
  std::error_code error;
  // A folder that cannot be opened gives no entries and therefore a count of 0.
  for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(folder), error)) {
    if (!entry.is_regular_file(error)) continue;
    if (auto number = SlideNumberOf(FromFsPath(entry.path().filename()), extension)) numbers.push_back(*number);
  }
  // Sorted and without duplicates, the number at index i must be i + 1 for an unbroken run: 1, 2,
  // 4 gives 2. A duplicate left in would end the run early, as 1, 1, 2 would give 1.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  int run = 0;
  while (run < static_cast<int>(numbers.size()) && numbers[run] == run + 1) ++run;
  return run;
}

void CSlideImageExporter::Run(CSlideImageJob& job) {
  // A job cancelled while it waited costs no export; one cancelled later is caught in Report.
  if (job.cancelled) return;
  CSlideImageResult result;
  result.file = job.file;
  result.extension = job.extension;
  result.id = job.id;
  Export(job, result);
  Report(job, result);
}

void CSlideImageExporter::Export(CSlideImageJob& job, CSlideImageResult& result) {
  if (job.file.empty()) {
    result.status = kSlideImageNoFile;
    return;
  }
  std::optional<std::wstring> folder = GetExportFolder(job.file);
  if (!folder) {
    result.status = kSlideImageNoFolder;
    return;
  }
  // Set before the steps that can still fail, so a failed export names its folder too.
  result.folder = *folder;
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  CPPTController* controller = manager != nullptr ? manager->GetPPTController() : nullptr;
  if (controller == nullptr || !MakeFolder(*folder)) {
    result.status = kSlideImageExportFailed;
    return;
  }
  if (job.file == kCurrentPresentationJob) {
    const bool exported = controller->ExportToImages(folder->c_str(), job.extension.c_str(), job.first, job.last,
                                                     job.width, job.height, &job.cancelled) != 0;
    result.status = exported ? kSlideImagesExported : kSlideImageExportFailed;
    if (exported) {
      result.first = job.first;
      // Both ends are included: slides 3 to 7 count as 5.
      result.count = job.last - job.first + 1;
    }
    return;
  }
  // With resume and three images present, both first and known are 3; without it they are -1 and
  // 0, and images in the folder are not looked at.
  const int known = job.resume ? CountExistingSlideImages(*folder, job.extension) : 0;
  const int first = job.resume ? known : -1;
  int count = 0;
  const bool exported = controller->ExportToImages(job.file.c_str(), folder->c_str(), job.extension.c_str(),
                                                   &job.cancelled, &count, first, -1, known, job.width,
                                                   job.height) != 0;
  result.first = first;
  result.count = count;
  // Success needs no assignment, as the status starts as kSlideImagesExported. First and count are
  // reported either way.
  if (!exported) result.status = kSlideImageExportFailed;
}

void CSlideImageExporter::Report(CSlideImageJob& job, CSlideImageResult& result) {
  // The cancel may have come during the export, after the check in Run.
  if (job.cancelled) return;
  // The frame runs 1624's callable list as an event source, the form every sender of 1624 and 10031 uses.
  DuiLib::CEventSource source;
  source += DuiLib::CDelegate(&job, [&job](void* argument) { return job.callback.Fire(argument); });
  // Source and result live on this stack frame, so the message has to be sent and not posted; the
  // worker waits here until the delegates have returned.
  SendMessage(m_mainWindow.load(), kSlideImageResultMessage, reinterpret_cast<WPARAM>(&source),
              reinterpret_cast<LPARAM>(&result));
}

void DeliverSlideImageResult(WPARAM callback, LPARAM result) {
  const auto* source = reinterpret_cast<const DuiLib::CEventSource*>(callback);
  if (source != nullptr) (*source)(reinterpret_cast<void*>(result));
}
