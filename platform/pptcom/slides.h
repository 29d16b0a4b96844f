// Slides and slide ranges. A slide's id is given when it is created and never
// changes or comes back, whatever is inserted, deleted or moved; its index is
// its 1-based position now.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class _Application;
class Hyperlink;
class ShapeRange;
class Shapes;
class SlideRange;
class Tags;

inline constexpr int32_t ppLayoutTitle = 1;
inline constexpr int32_t ppLayoutText = 2;
inline constexpr int32_t ppLayoutTitleOnly = 11;
inline constexpr int32_t ppLayoutBlank = 12;
inline constexpr int32_t ppShapeFormatJPG = 1;
inline constexpr int32_t ppShapeFormatPNG = 2;

class Design : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Design)
  std::wstring GetName();
};

class Hyperlinks : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Hyperlinks)
  int32_t GetCount();
  Hyperlink Item(int32_t index);
};

class _Slide : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(_Slide)
  static _Slide FromDispatch(const IDispatchPtr& object);

  int32_t GetSlideID();
  int32_t GetSlideIndex();
  int32_t GetLayout();
  Shapes GetShapes();
  Tags GetTags();
  int32_t GetFollowMasterBackground();
  void PutFollowMasterBackground(int32_t follow);
  ShapeRange GetBackground();
  Design GetDesign();  // null when the slide has no design
  SlideRange GetNotesPage();
  Hyperlinks GetHyperlinks();
  _Application GetApplication();
  IDispatchPtr GetParent();  // the presentation

  // Makes the slide the current one of the presentation's window and selects
  // it; raises SlideSelectionChanged.
  void Select();
  // Puts a copy of the slide on the host's clipboard for Slides.Paste.
  void Copy();
  void Delete();
  void MoveTo(int32_t toPosition);
  // Writes a picture of the slide; scale 0, 0 keeps the slide's size.
  void Export(const std::wstring& fileName, const std::wstring& filterName, int32_t scaleWidth = 0,
              int32_t scaleHeight = 0);
};

class SlideRange : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(SlideRange)
  static SlideRange FromDispatch(const IDispatchPtr& object);

  int32_t GetCount();
  _Slide Item(int32_t index);
  int32_t GetSlideIndex();  // of a one-slide range
  int32_t GetSlideID();
  int32_t GetFollowMasterBackground();  // mixed when the slides differ
  void PutFollowMasterBackground(int32_t follow);
  ShapeRange GetBackground();
  Shapes GetShapes();  // of the first slide
  Tags GetTags();
  void Select();
  void Delete();
};

class Slides : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Slides)
  int32_t GetCount();
  _Slide Item(int32_t index);
  _Slide Item(const VARIANT& index);
  // An id that no slide has fails.
  _Slide FindBySlideID(int32_t slideId);
  // Raises PresentationNewSlide.
  _Slide Add(int32_t index, int32_t layout);
  // Inserts what Slide.Copy put on the clipboard before index (-1: after the
  // current slide); fails when the clipboard holds no slides.
  SlideRange Paste(int32_t index = -1);
  SlideRange Range(int32_t index);
  SlideRange Range();  // all slides
};

}  // namespace PowerPoint
