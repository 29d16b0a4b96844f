// A presentation's document window, its view, panes and selection. The window
// maps slide points to screen pixels by its zoom from the pixel where the
// slide's top-left corner lies: pixel = origin + points * zoom / 100 * 4 / 3.
#pragma once

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class _Presentation;
class ShapeRange;
class SlideRange;

inline constexpr int32_t ppSelectionNone = 0;
inline constexpr int32_t ppSelectionSlides = 1;
inline constexpr int32_t ppSelectionShapes = 2;
inline constexpr int32_t ppViewSlide = 1;
inline constexpr int32_t ppViewNotesPage = 3;
inline constexpr int32_t ppViewThumbnails = 11;

class Selection : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Selection)
  int32_t GetType();
  SlideRange GetSlideRange();  // fails when no slide is selected
  ShapeRange GetShapeRange();  // fails when no shape is selected
  void Unselect();
};

class View : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(View)
  IDispatchPtr GetSlide();  // the slide being edited
  int32_t GetZoom();
  void PutZoom(int32_t percent);
  void GotoSlide(int32_t index);  // raises SlideSelectionChanged
};

class Pane : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Pane)
  // Makes it the active pane; the keyboard focus goes to its window soon after.
  void Activate();
  int32_t GetActive();
  int32_t GetViewType();
};

class Panes : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Panes)
  int32_t GetCount();
  Pane Item(int32_t index);  // 1 thumbnails, 2 slide, 3 notes
};

class DocumentWindow : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(DocumentWindow)
  static DocumentWindow FromDispatch(const IDispatchPtr& object);

  HWND GetHWND();
  Selection GetSelection();
  View GetView();
  Panes GetPanes();
  _Presentation GetPresentation();
  float GetLeft();
  void PutLeft(float points);
  float GetTop();
  void PutTop(float points);
  float GetWidth();
  float GetHeight();
  // Raises WindowDeactivate for the window that was active, then WindowActivate.
  void Activate();
  int32_t PointsToScreenPixelsX(float points);
  int32_t PointsToScreenPixelsY(float points);
};

}  // namespace PowerPoint
