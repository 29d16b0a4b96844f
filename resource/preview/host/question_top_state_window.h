// The super edit-state window that shows the question preview (tag 8): its
// browser host is a pop-up, which the question preview places itself.
#pragma once

#include "resource/preview/host/super_edit_state_window.h"

class CQuestionTopStateWindow : public CSuperEditStateWindow {
 public:
  static constexpr int kQuestionTag = 8;

  static CQuestionTopStateWindow* GetInstance();

 protected:
  void InitWindow() override;

 private:
  CQuestionTopStateWindow() = default;
};
