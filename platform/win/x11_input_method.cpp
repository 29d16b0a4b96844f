#include "platform/win/x11_input_method.h"

#include <X11/Xutil.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/win/utf8.h"

namespace orva::win {

namespace {

bool IsUtf8(const char* codeset) {
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The server an "@im=<name>" among the modifiers names; none for the plain method.
std::string ServerNamed(const char* modifiers) {
  const std::string text = modifiers ? modifiers : "";
  const size_t at = text.find("@im=");
  if (at == std::string::npos) return "";
  const std::string name = text.substr(at + 4, text.find('@', at + 4) - (at + 4));
  return name == "none" || name == "local" ? "" : name;
}

struct SOpened {
  XIM method = nullptr;
  std::string server;  // the desktop method's server, else empty
};

// The input method hands over text in the character set of the locale it was
// opened in. A UTF-8 one carries every character a teacher may type, whatever
// LC_CTYPE the process keeps, so the method opens in one and the process's
// own locale is put back afterwards.
SOpened OpenInUtf8(Display* display) {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current ? current : "C";
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (!chosen || !IsUtf8(nl_langinfo(CODESET))) chosen = std::setlocale(LC_CTYPE, "C.UTF-8");
  SOpened opened;
  if (chosen && XSupportsLocale()) {
    // The desktop's method first; when it is not running, the plain one, which still composes.
    if (const char* modifiers = XSetLocaleModifiers("")) {
      opened.method = XOpenIM(display, nullptr, nullptr, nullptr);
      if (opened.method) opened.server = ServerNamed(modifiers);
    }
    if (!opened.method && XSetLocaleModifiers("@im=none")) opened.method = XOpenIM(display, nullptr, nullptr, nullptr);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return opened;
}

// The method draws its own pre-edit and status, where it has them; the
// toolkit only takes the committed text.
XIMStyle ChooseStyle(XIM method) {
  XIMStyles* styles = nullptr;
  if (XGetIMValues(method, XNQueryInputStyle, &styles, nullptr) != nullptr || !styles) return 0;
  XIMStyle chosen = 0;
  for (XIMStyle wanted : {XIMPreeditNothing | XIMStatusNothing, XIMPreeditNone | XIMStatusNone}) {
    for (unsigned short i = 0; i < styles->count_styles && !chosen; ++i) {
      if (styles->supported_styles[i] == wanted) chosen = wanted;
    }
  }
  XFree(styles);
  return chosen;
}

}  // namespace

CX11InputMethod::CX11InputMethod(Display* display) : m_display(display) {
  SOpened opened = OpenInUtf8(display);
  m_method = opened.method;
  if (!m_method) return;
  m_style = ChooseStyle(m_method);
  XIMCallback gone{reinterpret_cast<XPointer>(this), &CX11InputMethod::MethodGone};
  XSetIMValues(m_method, XNDestroyCallback, &gone, nullptr);
  // The server's window goes with it; the reader hears that (Filter).
  if (!opened.server.empty()) {
    m_server = XGetSelectionOwner(display, XInternAtom(display, ("@server=" + opened.server).c_str(), False));
    if (m_server) XSelectInput(display, m_server, StructureNotifyMask);
  }
}

// The method's server went (the teacher quit it): keys are read plainly from
// here on. Xlib frees the method and its contexts when it tells of it itself.
void CX11InputMethod::MethodGone(XIM, XPointer self, XPointer) { reinterpret_cast<CX11InputMethod*>(self)->Forget(); }

// Nothing more is asked of a gone server: it would never answer.
void CX11InputMethod::Forget() {
  m_method = nullptr;
  m_server = 0;
  m_contexts.clear();
}

CX11InputMethod::~CX11InputMethod() {
  for (auto& [window, context] : m_contexts) XDestroyIC(context);
  if (m_method) XCloseIM(m_method);
}

void CX11InputMethod::Attach(Window window) {
  if (!m_style) return;
  std::lock_guard guard(m_lock);
  m_asked.emplace_back(window, true);
}

void CX11InputMethod::Detach(Window window) {
  if (!m_style) return;
  std::lock_guard guard(m_lock);
  m_asked.emplace_back(window, false);
}

void CX11InputMethod::Serve() {
  std::vector<std::pair<Window, bool>> asked;
  {
    std::lock_guard guard(m_lock);
    asked.swap(m_asked);
  }
  if (!m_method) return;
  for (const auto& [window, made] : asked) {
    auto found = m_contexts.find(window);
    if (found != m_contexts.end()) {
      XDestroyIC(found->second);
      m_contexts.erase(found);
    }
    if (!made) continue;
    XIC context = XCreateIC(m_method, XNInputStyle, m_style, XNClientWindow, window, XNFocusWindow, window, nullptr);
    if (context) m_contexts[window] = context;
  }
}

XIC CX11InputMethod::ContextOf(Window window) const {
  auto found = m_contexts.find(window);
  return found == m_contexts.end() ? nullptr : found->second;
}

void CX11InputMethod::Focus(Window window, bool focused) {
  if (XIC context = ContextOf(window)) focused ? XSetICFocus(context) : XUnsetICFocus(context);
}

bool CX11InputMethod::Filter(XEvent& event) {
  if (!m_method) return false;
  // A key handed to a server that has gone would wait for its answer for
  // ever: the server's end, already read or still queued, comes first.
  XEvent end;
  if (m_server && ((event.type == DestroyNotify && event.xdestroywindow.window == m_server) ||
                   ((event.type == KeyPress || event.type == KeyRelease) && XCheckTypedWindowEvent(m_display, m_server, DestroyNotify, &end)))) {
    Forget();
    return false;
  }
  return XFilterEvent(&event, None);
}

SKeyText CX11InputMethod::Lookup(XKeyEvent& key) {
  SKeyText typed;
  XIC context = key.type == KeyPress ? ContextOf(key.window) : nullptr;
  if (!context) {
    char bytes[8] = {};
    int count = XLookupString(&key, bytes, sizeof bytes, &typed.sym, nullptr);
    // Latin-1 bytes: the plain lookup knows no other character set.
    for (int i = 0; i < count; ++i) typed.text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return typed;
  }
  std::string bytes(64, '\0');
  Status status = XLookupNone;
  int count = Xutf8LookupString(context, &key, bytes.data(), static_cast<int>(bytes.size()), &typed.sym, &status);
  if (status == XBufferOverflow) {
    bytes.assign(static_cast<size_t>(count), '\0');
    count = Xutf8LookupString(context, &key, bytes.data(), count, &typed.sym, &status);
  }
  if (status == XLookupChars || status == XLookupBoth) typed.text = FromUtf8(std::string_view(bytes.data(), count));
  if (status != XLookupKeySym && status != XLookupBoth) typed.sym = NoSymbol;
  return typed;
}

}  // namespace orva::win
