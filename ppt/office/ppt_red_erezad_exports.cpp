// Slides exported as picture files for the phone, covers and packs: of a
// presentation file, the open document when it is that file or else the file
// opened without a window for the export and closed on every way out; or of
// the document being shown, its range counted over the slides the show takes
// part in. Both hold the call lock for the whole export; the caller's cancel
// flag is read before each slide.
#include <filesystem>
#include <string>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "ppt/office/closing_document.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"
#include "ppt/office/slide_picture_file.h"

namespace {

constexpr int kAll = -1;

void Log(const wchar_t* format, int value = 0) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, value); }

bool Cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(); }

// The office hands back a file it holds open already whatever its path's
// spelling, so a path naming the document's own file must be told by the file.
bool IsFileOf(UNO::IUNOUIDocument* document, const wchar_t* path) {
  if (document == nullptr || document->GetFilePath() == nullptr || *document->GetFilePath() == L'\0') return false;
  const std::wstring own = document->GetFilePath();
  if (own == path) return true;
  std::error_code error;
  return std::filesystem::equivalent(ToFsPath(own), ToFsPath(path), error);
}

// Exports the slides numbered first to last (all for -1) of the document;
// documentNumber gives the document slide a number names. False when a slide
// is missing; a slide that fails to render is skipped.
template <class DocumentNumber>
bool ExportRange(UNO::IUNOUIDocument* document, const std::wstring& folder, const std::wstring& extension,
                 int first, int last, const std::atomic<bool>* cancel, DocumentNumber documentNumber) {
  const bool all = first == kAll || last == kAll;
  const int from = all ? 1 : first;
  const int to = all ? document->GetSlideCount() : last;
  for (int number = from; number <= to && !Cancelled(cancel); ++number) {
    CReleased<UNO::IDrawPage> slide(document->GetSlide((all ? number : documentNumber(number)) - 1));
    if (!slide.Valid()) return false;
    try {
      if (!ExportSlidePicture(slide.get(), folder, number, extension)) Log(L"A slide was not exported: %d", number);
    } catch (...) {
      Log(L"A slide was not exported: %d", number);
    }
  }
  return true;
}

}  // namespace

int CPPTRedErezadController::ExportToImages(const wchar_t* presentationPath, const wchar_t* folder,
                                            const wchar_t* extension, const std::atomic<bool>* cancel, int* count,
                                            int first, int last, int, int, int) {
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    if (state.application == nullptr || presentationPath == nullptr || folder == nullptr || extension == nullptr) {
      return 0;
    }
    UNO::IUNODocuments* documents = state.application->GetDocuments();
    if (documents == nullptr) return 0;
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (!IsFileOf(document, presentationPath)) document = GetDocument(1);
    UNO::IUNOUIDocument* opened = nullptr;
    if (!IsFileOf(document, presentationPath)) {
      Log(L"CPPTRedErezadController::ExportToImages OpenDoc");
      // Opened without a window: the teacher never sees a document come and go.
      document = opened = documents->OpenDocument(presentationPath);
      Log(L"CPPTRedErezadController::ExportToImages OpenDoc pUIDoc:%d", document != nullptr ? 1 : 0);
    }
    if (document == nullptr) {
      Log(L"CPPTRedErezadController::ExportToImages Open faile pUIDoc:%d", 0);
      return 0;
    }
    CClosingDocument source(documents, opened);
    if (count != nullptr) *count = document->GetSlideCount();
    CreateDirectoryTree(folder);
    return ExportRange(document, folder, extension, first, last, cancel, [](int number) { return number; }) ? 1 : 0;
  });
}

int CPPTRedErezadController::ExportToImages(const wchar_t* folder, const wchar_t* extension, int first, int last, int,
                                            int, const std::atomic<bool>* cancel) {
  return Guarded<int>(0, [&] {
    const SOfficeState& state = OfficeState();
    UNO::IUNOUIDocument* document = state.Playing();
    if (document == nullptr) document = GetDocument(1);
    if (document == nullptr || folder == nullptr || extension == nullptr) {
      Log(L"CPPTRedErezadController::ExportToImages faile pDoc:%d", 0);
      return 0;
    }
    CreateDirectoryTree(folder);
    // Each number is the n-th slide of the show, whatever was asked before it.
    auto shown = [&](int number) { return state.DocumentIndexOfShown(number - 1) + 1; };
    return ExportRange(document, folder, extension, first, last, cancel, shown) ? 1 : 0;
  }, L"CPPTRedErezadController::ExportToImages CATCH_LO_ERROR");
}
