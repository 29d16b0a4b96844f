// Turns the slides of a presentation into image files in the program's slide
// cache, in the background, and tells the requester when they are ready.
//
// Requesters (the frame, the local courseware card, the show pager's
// thumbnails) add a job with a delegate on the UI thread and cancel it there
// when they go. One worker runs the jobs in the order they were added, through
// its own presentation controller, and hands each result to the frame window
// with a blocking message 1624 (wParam an event source that runs the job's
// delegates, lParam the result), so the delegate runs on the UI thread while
// the result lives. A
// cancelled job is reported to nobody.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "app/services/frame_services.h"
#include "core/events/event_delegate.h"
#include "platform/win/win_types.h"
#include "remote/jobs/job_queue.h"

inline constexpr UINT kSlideImageResultMessage = 1624;
// The job that exports the presentation that is open rather than a file.
inline constexpr wchar_t kCurrentPresentationJob[] = L"CurrentPPT";
// Longer file names are cut to this many characters in their cache folder's name.
inline constexpr size_t kSlideFolderNameChars = 130;

enum ESlideImageStatus : int {
  kSlideImagesExported = 0,
  kSlideImageNoFile = 1,
  kSlideImageNoFolder = 2,
  kSlideImageExportFailed = 3,
};

struct CSlideImageJob {
  std::wstring file;
  CEventDelegateList callback;
  std::atomic<bool> cancelled{false};
  bool resume = false;
  uint32_t id = 0;
  int width = 0;  // 0 or -1: the host's own size
  int height = 0;
  int first = -1;  // -1, -1: every slide
  int last = -1;
  std::wstring extension;
};

// What a delegate receives; valid only during its call.
struct CSlideImageResult {
  std::wstring file;
  std::wstring folder;  // empty when none could be derived
  std::wstring extension;
  int first = 0;
  int count = 0;
  int status = kSlideImagesExported;
  uint32_t id = 0;
};

class CSlideImageExporter : public IFrameWindowListener {
 public:
  CSlideImageExporter();
  static CSlideImageExporter* GetInstance();

  void SetMainWindow(HWND frame) override { m_mainWindow = frame; }

  uint32_t AddJob(const std::wstring& file, int width, int height, const CEventDelegateBase& delegate, int first,
                  int last, bool resume, const std::wstring& extension);
  // Nothing for 0 or for a job already reported.
  void CancelJob(uint32_t id);

  // Below the program folder: Cache\PPTSlides\CurrentPPT, or for a file
  // Cache\PPTSlides\<name>_<crc32 in 8 lower-case hex digits>; nothing when
  // the path names no file, or the file reads as CRC 0 with the presentation
  // application as the host.
  static std::optional<std::wstring> GetExportFolder(const std::wstring& file);
  // How many of Slide_1, Slide_2, ... with the extension (any case) the
  // folder holds without a gap from the first.
  static int CountExistingSlideImages(const std::wstring& folder, const std::wstring& extension);

 private:
  void Run(CSlideImageJob& job);
  void Export(CSlideImageJob& job, CSlideImageResult& result);
  void Report(CSlideImageJob& job, CSlideImageResult& result);

  std::atomic<HWND> m_mainWindow{nullptr};
  CJobQueue<CSlideImageJob> m_jobs;
};

// What the frame does with message 1624: runs the event source with the result.
void DeliverSlideImageResult(WPARAM callback, LPARAM result);
