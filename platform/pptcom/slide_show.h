// A running slide show: its window and its view. Next on the last slide shows
// the end screen (state done); Next there, or Exit, ends the show, raising
// SlideShowEnd, after which the window is gone and its members fail. Each
// slide shown raises SlideShowNextSlide. Every Next raises SlideShowOnNext
// first; on a slide with build steps left it shows the next one, raising
// SlideShowNextBuild, instead of moving on (Previous takes one back quietly).
#pragma once

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class _Presentation;
class _Slide;
class ColorFormat;

inline constexpr int32_t ppSlideShowRunning = 1;
inline constexpr int32_t ppSlideShowPaused = 2;
inline constexpr int32_t ppSlideShowBlackScreen = 3;
inline constexpr int32_t ppSlideShowWhiteScreen = 4;
inline constexpr int32_t ppSlideShowDone = 5;

class SlideShowView : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(SlideShowView)
  int32_t GetState();
  void PutState(int32_t state);
  int32_t GetPointerType();
  void PutPointerType(int32_t type);
  ColorFormat GetPointerColor();
  _Slide GetSlide();  // fails on the end screen
  int32_t GetCurrentShowPosition();
  void Next();
  void Previous();
  void First();
  void Last();
  void GotoSlide(int32_t index, int32_t resetSlide = msoTrue);  // a bad index fails
  void Exit();
  void DrawLine(float beginX, float beginY, float endX, float endY);
  void EraseDrawing();
  int32_t GetDrawnLineCount();  // lines drawn on the shown slide since the last erase
};

class SlideShowWindow : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(SlideShowWindow)
  static SlideShowWindow FromDispatch(const IDispatchPtr& object);

  HWND GetHWND();
  SlideShowView GetView();
  _Presentation GetPresentation();
  int32_t GetIsFullScreen();
  void Activate();
};

}  // namespace PowerPoint
