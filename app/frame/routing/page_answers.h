// Answers to a web page's request go back to the page's window as a method
// name and a JSON result. The default hands them to the browser library;
// tests install a recorder. Only windows the program showed a page in get an
// answer: the router checks that before it answers. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

// Its own default: the browser library is always there to take the answer.
class IPageAnswers : public SWorkingDefault {
 public:
  virtual ~IPageAnswers() = default;
  virtual void Answer(HWND page, const std::wstring& method, const std::wstring& json);
};

using PageAnswersSlot = TServiceSlot<IPageAnswers, IPageAnswers>;
