// The add-question window of the guides, which follows the question a card
// previews in the course-play window. Until the guides install it there is no
// such window and the answer is false. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"

class IAddQuestionWindow {
 public:
  virtual ~IAddQuestionWindow() = default;
  // Hands over the question's local path or folder, title and identifier;
  // false when the window does not exist.
  virtual bool SetAddQuestionWindowInfo(const std::wstring& path, const std::wstring& title,
                                        const std::wstring& identifier) = 0;
};

namespace add_question_window {

struct SNoAddQuestionWindow : IAddQuestionWindow {
  bool SetAddQuestionWindowInfo(const std::wstring&, const std::wstring&, const std::wstring&) override {
    return false;
  }
};

}  // namespace add_question_window

using AddQuestionWindowSlot = TServiceSlot<IAddQuestionWindow, add_question_window::SNoAddQuestionWindow>;
