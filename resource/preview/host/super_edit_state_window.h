// The window laid over the whole main frame for the image, course, 3D and
// slide-background previews; the question and subject-tool top-state
// windows are the same window under other titles. Escape tells the content
// and hides the window. The mouse and the wheel reach the content only while
// this window shows the image preview (tag 7), whichever of the three asks.
#pragma once

#include "resource/preview/host/navigable_window_with_cef.h"

class CSuperEditStateWindow : public CNavigableWindowWithCef {
 public:
  static constexpr int kBackgroundTag = 2;
  static constexpr int kImageTag = 7;
  static constexpr int kCourseTag = 9;
  static constexpr int kResource3DTag = 10;

  static CSuperEditStateWindow* GetInstance();

  // 8 pixels inside a maximised frame, 3 in from a restored one's sides; shown either way.
  void PlaceOverFrame(bool show) override;
  void FitBrowser(bool apply, const RECT&) override { PlaceOverFrame(apply); }

 protected:
  CSuperEditStateWindow();
  bool TakesPointer() const override;
  void AfterEscape() override { HideWindow(); }
};
