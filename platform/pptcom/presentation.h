// A presentation and its direct parts: tags, page setup, slide-show settings,
// document windows and the slide master. Saving writes the host's own document
// file (see CHostDocumentFile); Open reads it back.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class _Application;
class DocumentWindow;
class ShapeRange;
class Shapes;
class Slides;
class SlideShowWindow;

inline constexpr int32_t ppSaveAsPresentation = 1;
inline constexpr int32_t ppSaveAsDefault = 11;
inline constexpr int32_t ppSaveAsJPG = 17;
inline constexpr int32_t ppSaveAsPNG = 18;
inline constexpr int32_t ppShowTypeSpeaker = 1;

// Tags of a presentation, a slide or a shape; see TagStore for the case rules.
// Adding or deleting a tag of a final presentation fails.
class Tags : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Tags)
  int32_t GetCount();
  std::wstring Item(const std::wstring& name);  // empty when missing
  void Add(const std::wstring& name, const std::wstring& value);
  void Delete(const std::wstring& name);
  std::wstring Name(int32_t index);
  std::wstring Value(int32_t index);
};

class PageSetup : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(PageSetup)
  float GetSlideWidth();
  void PutSlideWidth(float width);
  float GetSlideHeight();
  void PutSlideHeight(float height);
};

class SlideShowSettings : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(SlideShowSettings)
  int32_t GetShowType();
  void PutShowType(int32_t type);
  // Starts the show at the first slide; SlideShowBegin, then SlideShowNextSlide.
  SlideShowWindow Run();
};

class DocumentWindows : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(DocumentWindows)
  int32_t GetCount();
  DocumentWindow Item(int32_t index);
};

class _Master : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(_Master)
  ShapeRange GetBackground();
  Shapes GetShapes();
};

class _Presentation : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(_Presentation)
  static _Presentation FromDispatch(const IDispatchPtr& object);

  std::wstring GetName();
  std::wstring GetFullName();
  std::wstring GetPath();
  int32_t GetSaved();
  void PutSaved(int32_t saved);
  int32_t GetReadOnly();
  VARIANT_BOOL GetFinal();
  void PutFinal(VARIANT_BOOL final);
  Tags GetTags();
  Slides GetSlides();
  SlideShowSettings GetSlideShowSettings();
  SlideShowWindow GetSlideShowWindow();  // fails while no show runs
  PageSetup GetPageSetup();
  DocumentWindows GetWindows();
  _Master GetSlideMaster();
  _Application GetApplication();

  // PresentationBeforeSave (a sink may cancel by setting its flag), then
  // PresentationSave. An untitled presentation cannot be saved without a name.
  void Save();
  void SaveAs(const std::wstring& fileName, int32_t fileFormat = ppSaveAsDefault,
              int32_t embedTrueTypeFonts = msoTriStateMixed);
  // Writes a copy; the presentation keeps its name and saved state.
  void SaveCopyAs(const std::wstring& fileName, int32_t fileFormat = ppSaveAsDefault, int32_t embedFonts = msoFalse);
  // PresentationClose, then the presentation and its windows are gone.
  void Close();
  // Prints slides from to to (-1: the first or the last), raising PresentationPrint;
  // there is no printer here, so nothing else comes of it. A range outside the slides fails.
  void PrintOut(int32_t from = -1, int32_t to = -1);
};

}  // namespace PowerPoint
