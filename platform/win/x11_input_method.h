// Typing through the desktop's X input method: one input context per X window,
// so a teacher's input method (or the compose sequences of the plain one)
// turns key presses into committed text, Chinese included. Without any input
// method keys are still read, as plain key symbols and their Latin text.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <mutex>
#include <string>

namespace orva::win {

struct SKeyText {
  KeySym sym = NoSymbol;
  std::wstring text;  // what the key (or the input method's commit) typed
};

class CX11InputMethod {
 public:
  // Opens the input method XMODIFIERS names, else the plain one.
  explicit CX11InputMethod(Display* display);
  ~CX11InputMethod();
  CX11InputMethod(const CX11InputMethod&) = delete;
  CX11InputMethod& operator=(const CX11InputMethod&) = delete;

  void Attach(Window window);
  void Detach(Window window);
  void Focus(Window window, bool focused);
  // True when the input method took the event (part of a sequence it composes).
  bool Filter(XEvent& event);
  SKeyText Lookup(XKeyEvent& key);

 private:
  XIC ContextOf(Window window);

  Display* m_display;
  XIM m_method = nullptr;
  XIMStyle m_style = 0;
  std::mutex m_lock;
  std::map<Window, XIC> m_contexts;
};

}  // namespace orva::win
