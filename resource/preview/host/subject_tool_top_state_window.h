// The super edit-state window that shows the subject-tool preview (tag 4);
// the frame fits it again on each of its own size changes while it shows.
#pragma once

#include "resource/preview/host/super_edit_state_window.h"

class CSubjectToolTopStateWindow : public CSuperEditStateWindow {
 public:
  static constexpr int kSubjectToolTag = 4;

  static CSubjectToolTopStateWindow* GetInstance();

 private:
  CSubjectToolTopStateWindow() = default;
};
