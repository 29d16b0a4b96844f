// Slides and slide backgrounds as picture files: of the presentation being
// edited, or of a file opened without a window for the purpose and closed on
// every way out, so a host error never leaves a hidden presentation behind to
// skew counts and lookups.
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr int kAll = -1;
constexpr int32_t kShapeFormatJpeg = 1;
constexpr int32_t kShapeFormatPng = 2;
constexpr int32_t kWhite = 0xFFFFFF;

std::wstring PictureName(const std::wstring& folder, const wchar_t* stem, int index, const std::wstring& extension) {
  return JoinPath(folder, stem + std::to_wstring(index) + L"." + extension);
}

// A presentation file opened read-only or not, without a window, closed when
// this goes (a failing close is only logged).
class COpenedSource {
 public:
  COpenedSource(_Application& application, const std::wstring& path, int32_t readOnly) {
    Presentations presentations = application.GetPresentations();
    if (!presentations) return;
    g_nPPTAction = PPTActionExport;
    try {
      m_presentation = presentations.Open(path, readOnly, msoFalse, msoFalse);
    } catch (...) {
      g_nPPTAction = PPTActionNone;
      throw;
    }
    g_nPPTAction = PPTActionNone;
  }
  ~COpenedSource() {
    if (!m_presentation) return;
    try {
      m_presentation.Close();
    } catch (const _com_error&) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"An export source could not be closed");
    }
  }
  COpenedSource(const COpenedSource&) = delete;
  COpenedSource& operator=(const COpenedSource&) = delete;

  _Presentation& Get() { return m_presentation; }

 private:
  _Presentation m_presentation;
};

// The 2007 host exports no slide of a presentation marked as final: the mark
// is lifted for the export and put back on every way out, so an export that
// fails never leaves the teacher's presentation unmarked. Putting it back saves
// the presentation on that host, so the save is tagged as the export's own.
class CFinalMarkLift {
 public:
  explicit CFinalMarkLift(_Presentation& presentation)
      : m_presentation(presentation),
        m_lifted(GetOfficeVersionType() == 1 && presentation.GetFinal() == VARIANT_TRUE) {
    if (m_lifted) m_presentation.PutFinal(VARIANT_FALSE);
  }
  ~CFinalMarkLift() {
    if (!m_lifted) return;
    try {
      m_presentation.GetTags().Add(L"save", L"ExportToImages");
      m_presentation.PutFinal(VARIANT_TRUE);
    } catch (const _com_error&) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"The final mark could not be put back after an export");
    }
  }
  CFinalMarkLift(const CFinalMarkLift&) = delete;
  CFinalMarkLift& operator=(const CFinalMarkLift&) = delete;

 private:
  _Presentation& m_presentation;
  bool m_lifted;
};

// Whether the slide belongs to a presentation the teacher can see or to the
// program's own: its shapes must never be removed for a background picture.
bool IsShownOrOwn(_Slide& slide) {
  _Presentation presentation = _Presentation::FromDispatch(slide.GetParent());
  if (!presentation) return true;
  if (presentation.GetWindows().GetCount() > 0) return true;
  Tags tags = presentation.GetTags();
  const std::wstring guid = tags ? tags.Item(L"GUID") : std::wstring();
  return !guid.empty() && guid == GetCurrentPresentationGuid();
}

int RefusedShownSlide() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           L"A background picture is only taken from a windowless source; the slide was left alone");
  return 0;
}

}  // namespace

bool CPPTComController::ExportSlideRange(Slides& slides, const std::wstring& folder, const std::wstring& extension,
                                         int first, int last, int width, int height,
                                         const std::atomic<bool>* cancel, bool skipFailed) {
  const bool ranged = first != kAll && last != kAll;
  const int from = ranged ? first : 1;
  const int to = ranged ? last : slides.GetCount();
  for (int index = from; index <= to; ++index) {
    if (cancel && cancel->load()) break;
    _Slide slide = slides.Item(VARIANT::I4(index));
    if (!slide) return false;
    const std::wstring path = PictureName(folder, L"Slide_", index, extension);
    if (!skipFailed) {
      slide.Export(path, extension, width, height);
      continue;
    }
    try {
      slide.Export(path, extension, width, height);
    } catch (const _com_error& error) {
      RecordError(error, EReport::Quiet);
    }
  }
  return true;
}

int CPPTComController::ExportToImages(const wchar_t* presentationPath, const wchar_t* folder,
                                      const wchar_t* extension, const std::atomic<bool>* cancel, int* slideCountOut,
                                      int first, int last, int knownCount, int width, int height) {
  return Guarded<int>(0, [&] {
    if (!IsPPTActive() || !m_spApplication || !presentationPath || !folder || !extension) return 0;
    COpenedSource source(m_spApplication, presentationPath, msoTrue);
    if (!source.Get()) return 0;
    Slides slides = source.Get().GetSlides();
    if (!slides) return 0;
    CreateDirectoryTree(folder);
    if (width == 0 || height == 0) {
      // The opened file's own size: the active presentation may have another shape.
      PageSetup page = source.Get().GetPageSetup();
      width = static_cast<int>(page.GetSlideWidth());
      height = static_cast<int>(page.GetSlideHeight());
    }
    const int count = slides.GetCount();
    if (slideCountOut) *slideCountOut = count;
    if (count == knownCount) return 1;
    return ExportSlideRange(slides, folder, extension, first, last, width, height, cancel, false) ? 1 : 0;
  });
}

int CPPTComController::ExportToImages(const wchar_t* folder, const wchar_t* extension, int first, int last, int width,
                                      int height, const std::atomic<bool>* cancel) {
  std::lock_guard<std::recursive_mutex> held(g_csPPTControllerRef());
  try {
    Slides slides = GetSlides();
    if (!slides || !folder || !extension) return 0;
    CreateDirectoryTree(folder);
    if (width == 0 || height == 0) {
      GetSlideSize(width, height);
      width /= 2;
      height /= 2;
    }
    _Presentation presentation = GetActivePresentation();
    if (!presentation) return 0;
    const int32_t savedBefore = presentation.GetSaved();
    CFinalMarkLift lift(presentation);
    if (!ExportSlideRange(slides, folder, extension, first, last, width, height, cancel, true)) return 0;
    if (savedBefore == msoTrue && presentation.GetSaved() != msoTrue) presentation.PutSaved(msoTrue);
    return 1;
  } catch (...) {
    return 0;
  }
}

int CPPTComController::ExportBackgroundFromFile(const wchar_t* presentationPath, const wchar_t* folder,
                                                const wchar_t* extension, int slideIndex) {
  return Guarded<int>(0, [&] {
    if (!m_spApplication || !presentationPath || !folder || !extension) return 0;
    COpenedSource source(m_spApplication, presentationPath, msoFalse);
    if (!source.Get()) return 0;
    Slides slides = source.Get().GetSlides();
    if (!slides) return 0;
    CreateDirectoryTree(folder);
    PageSetup page = source.Get().GetPageSetup();
    if (slideIndex < 1 || slideIndex > slides.GetCount()) return 0;
    ShapeRange background = slides.Item(VARIANT::I4(slideIndex)).GetBackground();
    if (!background) return 0;
    background.Export(PictureName(folder, L"bg_", slideIndex, extension), kShapeFormatPng,
                      static_cast<int32_t>(page.GetSlideWidth()), static_cast<int32_t>(page.GetSlideHeight()), 1);
    source.Get().GetTags().Add(L"close", L"thread");
    return 1;
  });
}

bool CPPTComController::ExportSlideBackground(const wchar_t* folder, const wchar_t* extension, int slideIndex) {
  return Guarded<bool>(false, [&] {
    Slides slides = GetSlides();
    if (!slides || !folder || !extension) return false;
    CreateDirectoryTree(folder);
    int width = 0;
    int height = 0;
    GetSlideSize(width, height);
    if (slideIndex < 1 || slideIndex > slides.GetCount()) return false;
    ShapeRange background = slides.Item(VARIANT::I4(slideIndex)).GetBackground();
    if (!background) return false;
    background.Export(PictureName(folder, L"bg_", slideIndex, extension), kShapeFormatJpeg, width, height, 1);
    return true;
  });
}

int CPPTComController::ExportSlideBackgroundPicture(const wchar_t* filePath, const wchar_t* filterName,
                                                    _Slide slide) {
  return Guarded<int>(0, [&] {
    if (!slide || !filePath) return 0;
    if (IsShownOrOwn(slide)) return RefusedShownSlide();
    ShapeRange background = slide.GetBackground();
    if (!background || background.GetCount() < 1) return 0;
    FillFormat fill = background.Item(1).GetFill();
    if (!fill) return 0;
    const int32_t type = fill.GetType();
    if (type == msoFillMixed) return 0;
    if (type == msoFillSolid && fill.GetForeColor().GetRGB() == kWhite) return 0;
    if (!DeleteAllShapes(slide)) return 0;
    slide.Export(filePath, filterName ? filterName : L"", 0, 0);
    return 1;
  }, ELock::AlreadyHeld);
}

int CPPTComController::ExportSlideDesignBackground(const wchar_t* filePath, const wchar_t* filterName,
                                                   int* resultOut, int, _Slide slide) {
  if (resultOut) *resultOut = 0;
  return Guarded<int>(0, [&] {
    if (!slide || !filePath) return 0;
    if (IsShownOrOwn(slide)) return RefusedShownSlide();
    ShapeRange background = slide.GetBackground();
    if (!background || !slide.GetDesign()) return 0;
    // The import gives its pasted slide this colour: it must be the source's own.
    if (resultOut) *resultOut = background.GetFill().GetForeColor().GetRGB();
    if (!DeleteAllShapes(slide)) return 0;
    slide.Export(filePath, filterName ? filterName : L"", 0, 0);
    return 1;
  }, ELock::AlreadyHeld);
}
