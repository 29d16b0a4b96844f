// How a label lays out a text that does not fit its box the way its style
// asks. A text that fits is left as asked. A one-line label's text ends in an
// ellipsis. A multi-line label's text wraps at words while every word fits the
// box's width, so no word is broken (an edit control's breaking, which breaks
// a word wider than the box, stays as it is), and the last line that fits
// ends in an ellipsis when lines are left over; a word wider than the box
// leaves the text one line that ends in an ellipsis. A shortened text is what
// the label's tooltip then shows whole. The last answer is kept, so a label
// painted again and again measures its text once. UI thread of the label.
#pragma once

#include <string>

#include "platform/dui/device_context.h"
#include "platform/win/win_types.h"

namespace DuiLib {

class CPaintManagerUI;

class CLabelTextFit {
 public:
  struct SAnswer {
    UINT style = 0;
    bool shortened = false;
  };
  const SAnswer& Fit(HDC hDC, CPaintManagerUI* manager, const RECT& box, const wchar_t* text, int font, UINT style);
  // Whether the text of the last fit was shortened.
  bool Shortened() const { return m_answer.shortened; }

 private:
  SAnswer Measure(HDC hDC, CPaintManagerUI* manager, const RECT& box, const wchar_t* text, int font, UINT style) const;

  std::wstring m_text;
  SIZE m_box{};
  int m_font = 0;
  UINT m_style = 0;
  const void* m_manager = nullptr;
  bool m_measured = false;
  SAnswer m_answer;
};

}  // namespace DuiLib
