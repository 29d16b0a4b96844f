// Typing through the desktop's X input method: one input context per X window,
// so a teacher's input method (or the compose sequences of the plain one)
// turns key presses into committed text, Chinese included. Without any input
// method, or once its server has gone, keys are still read, as plain key
// symbols and their Latin text.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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

  // From any thread: asks for the window's context to be made or ended. The
  // reader of the display's events does it (Serve), since a method server
  // answers on that event stream: a context asked for on another thread
  // would wait for an answer the reader has already taken.
  void Attach(Window window);
  void Detach(Window window);
  // On the reader's thread, from here on (the method, once open, is the
  // reader's: its server answers and goes away on that event stream):
  // makes and ends the contexts asked for since the last call.
  void Serve();
  void Focus(Window window, bool focused);
  // True when the input method took the event (part of a sequence it composes).
  bool Filter(XEvent& event);
  SKeyText Lookup(XKeyEvent& key);

 private:
  XIC ContextOf(Window window) const;
  static void MethodGone(XIM method, XPointer self, XPointer unused);
  void Forget();

  Display* m_display;
  XIM m_method = nullptr;  // null once its server went
  Window m_server = 0;     // the desktop method's server window
  XIMStyle m_style = 0;
  std::mutex m_lock;
  std::vector<std::pair<Window, bool>> m_asked;  // under m_lock: window, made (else ended)
  std::map<Window, XIC> m_contexts;               // the reader's own
};

}  // namespace orva::win
