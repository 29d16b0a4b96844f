// Slides of another presentation copied in after a slide, each given a
// background picture (or colour) taken from its source slide so it keeps the
// look it had there.
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/pptcom/com_error.h"
#include "platform/win/clock.h"
#include "platform/win/debug_output.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

using namespace PowerPoint;

constexpr int kRangeSlots = 512;  // source slides 1..511
constexpr int kPasteAttempts = 4;
constexpr DWORD kOpenPauseMs = 10;
constexpr DWORD kPastePauseMs = 5;

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

std::wstring BackgroundFolder() { return ProgramPath(L"Cache\\Background"); }

std::wstring BackgroundFile(int sourceSlide) {
  return BackgroundFolder() + L"/bg_" + std::to_wstring(sourceSlide) + L".jpg";
}

// The error text as the call guard builds it; written to the debugger when it has a description.
std::wstring ErrorText(const _com_error& error) {
  std::wstring message = error.ErrorMessage() ? error.ErrorMessage() : L"";
  if (!error.Description().empty()) {
    message += L":" + error.Description();
    OutputDebugStringW(message.c_str());
  }
  return message;
}

// The windowless read-only source: closed on every way out of the import, so
// no hidden presentation is left to skew counts and lookups, and any
// background picture not yet applied is deleted with it.
class CImportSource {
 public:
  explicit CImportSource(_Presentation source) : m_source(std::move(source)) {}
  ~CImportSource() {
    for (int slide : m_exported) {
      std::error_code ignored;
      std::filesystem::remove(BackgroundFile(slide), ignored);
    }
    try {
      if (m_source) m_source.Close();
    } catch (const _com_error&) {
      Log(L"InsertPPT--source could not be closed");
    }
  }
  CImportSource(const CImportSource&) = delete;
  CImportSource& operator=(const CImportSource&) = delete;
  _Presentation& Get() { return m_source; }
  std::set<int>& Exported() { return m_exported; }

 private:
  _Presentation m_source;
  std::set<int> m_exported;
};

SlideRange PasteWithRetries(_Slide source, Slides target, int& insertAt) {
  for (int attempt = 1; attempt <= kPasteAttempts; ++attempt) {
    try {
      source.Copy();
      const int count = target.GetCount();
      if (insertAt > count + 1) insertAt = count;
      if (insertAt == 0) insertAt = 1;
      SlideRange pasted = target.Paste(insertAt);
      Sleep(kPastePauseMs * attempt);
      return pasted;
    } catch (const _com_error&) {
      Sleep(kPastePauseMs * attempt);
    }
  }
  return SlideRange();
}

}  // namespace

int CPPTControllerManager::InsertPPT(CPPTController& worker, const wchar_t* presentationPath, int fromSlide,
                                     int toSlide, int position, std::wstring& message) {
  CPPTController* controller = &worker;
  if (presentationPath == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> held(g_csPPTController);
  try {
    _Application app;
    if (!controller->GetApplication(app)) return 0;
    if (!controller->IsPPTActive() || IsSlideShowWindowValid()) {
      Log(L"InsertPPT--Error !IsPPTActive or isPlayMode");
      return 0;
    }
    Slides slides = controller->GetSlides();
    if (!slides) return 0;
    if (slides.GetCount() >= 1 && position == 0) {
      position = controller->GetCurrentSlideIndex();
      if (position == 0) return -2;
    }
    const int first = position + 1;
    int insertAt = first;
    Presentations presentations = app.GetPresentations();
    if (!presentations) return 0;
    g_nPPTAction = PPTActionInsertControl;
    Sleep(kOpenPauseMs);
    _Presentation opened;
    try {
      opened = presentations.Open(presentationPath, msoTrue, msoFalse, msoFalse);
    } catch (...) {
      g_nPPTAction = PPTActionNone;
      throw;
    }
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"InsertPPT-- Open :%s", presentationPath);
    Sleep(kOpenPauseMs);
    g_nPPTAction = PPTActionNone;
    CImportSource source(opened);
    if (!source.Get()) return 0;
    if (GetOfficeVersionType() > 0 && source.Get().GetFinal()) source.Get().PutFinal(msoFalse);
    Slides sourceSlides = source.Get().GetSlides();
    if (!sourceSlides) return 0;
    if (toSlide == -1) toSlide = sourceSlides.GetCount();
    std::error_code ignored;
    std::filesystem::create_directory(BackgroundFolder(), ignored);

    std::array<SlideRange, kRangeSlots> pasted;
    std::map<int, int> colours;
    for (int i = fromSlide; i <= toSlide && i < kRangeSlots; ++i) {
      if (m_flushInserts) return -1;
      _Slide sourceSlide = sourceSlides.Item(VARIANT::I4(i));
      if (!sourceSlide) continue;
      pasted[i] = PasteWithRetries(sourceSlide, slides, insertAt);
      if (!pasted[i]) continue;
      ++insertAt;
      pasted[i].PutFollowMasterBackground(msoFalse);
      int colour = 0;
      if (controller->ExportSlideDesignBackground(BackgroundFile(i).c_str(), L"JPG", &colour, 0, sourceSlide) != 0) {
        source.Exported().insert(i);
      } else {
        colours[i] = colour;
      }
    }
    for (int i = fromSlide; i <= toSlide && i < kRangeSlots; ++i) {
      if (m_flushInserts) return -1;
      if (source.Exported().count(i) != 0) {
        controller->SetSlideRangeBackgroundPicture(BackgroundFile(i).c_str(), pasted[i], L"", 0, false);
      } else {
        const auto colour = colours.find(i);
        controller->SetSlideRangeBackgroundColor(colour == colours.end() ? 0 : colour->second, pasted[i], L"", 0,
                                                 false);
      }
    }
    const int count = slides.GetCount();
    if (count == 0) return 0;
    const int selected = std::max(1, std::min(first, count));
    slides.Item(VARIANT::I4(selected)).Select();
    return 1;
  } catch (const _com_error& error) {
    g_nPPTAction = PPTActionNone;
    message = ErrorText(error);
    return 0;
  }
}

int CPPTControllerManager::InsertPPTAtPlaceholder(CPPTController& worker, const wchar_t* presentationPath,
                                                  int fromSlide, int toSlide, int slideId, int shapeId,
                                                  std::wstring& message) {
  CPPTController* controller = &worker;
  int position = 0;
  try {
    _Application app;
    if (!controller->GetApplication(app)) return 0;
    _Slide slide = controller->FindSlideById(slideId);
    if (!slide) return -2;
    controller->DeleteShapeById(slide, shapeId);
    position = slide.GetSlideIndex();
  } catch (const _com_error& error) {
    message = ErrorText(error);
    return 0;
  }
  return InsertPPT(worker, presentationPath, fromSlide, toSlide, position, message);
}
