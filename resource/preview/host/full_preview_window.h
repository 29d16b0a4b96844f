// The full-screen preview window: covers the monitor it is on, and hands
// the mouse and the wheel to its content only while the full-screen image
// preview shows (tag 1). Its browser is never fitted by the frame.
#pragma once

#include "resource/preview/host/navigable_window_with_cef.h"

class CFullPreviewWindow : public CNavigableWindowWithCef {
 public:
  static constexpr int kImageTag = 1;
  static constexpr int kEBookTag = 2;
  static constexpr int kQuestionTag = 3;
  static constexpr int kCourseTag = 4;
  static constexpr int kBackgroundTag = 5;

  static CFullPreviewWindow* GetInstance();

  void PlaceOverFrame(bool show) override;
  void FitBrowser(bool, const RECT&) override {}

 protected:
  bool TakesPointer() const override { return GetContentTag() == kImageTag; }

 private:
  CFullPreviewWindow();
};
