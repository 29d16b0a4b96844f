// CJsonEventRouter: the small JSON documents that web pages of the program's
// browser windows, the classroom plug-in, the audio program and outside
// processes send the frame ({"eventName", "eventData", "eventHWND", ...}),
// routed by their copy-data code to the plug-in, the browser IPC queue, the
// slide-show tool bar or the audio program's state, or answered to the page.
//
// A document comes from outside the program, so what it names is checked:
// answers go only to windows the browser binding showed a page in, and an
// address to open must be an http or https address or an existing document
// that is not a program. Text that is not JSON is dropped. UI thread only;
// owned by the frame.
#pragma once

#include <string>

#include "platform/win/win_types.h"

class CJsonEventRouter {
 public:
  // Always 0.
  int OnExamEvent(int code, const std::string& json, const std::string& tag);
  // 1 when the page's event was an exit from an exam, which moves the show on.
  static int HandleExamExitEvent(const std::string& json, const std::string& tag);

 private:
  struct SEvent {
    std::string name;
    std::string data;
    HWND page = nullptr;
  };

  void ToPlugin(const SEvent& event, const std::string& tag);
  void AnswerStudents(const SEvent& event);
  void PostToPage(const SEvent& event, const std::string& tag);
  void ApplyDrawSetting(const SEvent& event);
  void PageClosed(const SEvent& event);
  void OpenAddress(const SEvent& event);
  void AudioProgramState(const SEvent& event);
  void Answer(HWND page, const std::wstring& method, const std::wstring& json);
};
