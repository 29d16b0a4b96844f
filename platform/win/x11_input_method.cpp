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

// The input method hands over text in the character set of the locale it was
// opened in. A UTF-8 one carries every character a teacher may type, whatever
// LC_CTYPE the process keeps, so the method opens in one and the process's
// own locale is put back afterwards.
XIM OpenInUtf8(Display* display) {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current ? current : "C";
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (!chosen || !IsUtf8(nl_langinfo(CODESET))) chosen = std::setlocale(LC_CTYPE, "C.UTF-8");
  XIM method = nullptr;
  if (chosen && XSupportsLocale()) {
    // The desktop's method first; when it is not running, the plain one, which still composes.
    if (XSetLocaleModifiers("")) method = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!method && XSetLocaleModifiers("@im=none")) method = XOpenIM(display, nullptr, nullptr, nullptr);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return method;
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

CX11InputMethod::CX11InputMethod(Display* display) : m_display(display), m_method(OpenInUtf8(display)) {
  if (m_method) m_style = ChooseStyle(m_method);
}

CX11InputMethod::~CX11InputMethod() {
  for (auto& [window, context] : m_contexts) XDestroyIC(context);
  if (m_method) XCloseIM(m_method);
}

void CX11InputMethod::Attach(Window window) {
  if (!m_method || !m_style) return;
  XIC context = XCreateIC(m_method, XNInputStyle, m_style, XNClientWindow, window, XNFocusWindow, window, nullptr);
  if (!context) return;
  std::lock_guard guard(m_lock);
  m_contexts[window] = context;
}

void CX11InputMethod::Detach(Window window) {
  XIC context = nullptr;
  {
    std::lock_guard guard(m_lock);
    auto found = m_contexts.find(window);
    if (found == m_contexts.end()) return;
    context = found->second;
    m_contexts.erase(found);
  }
  XDestroyIC(context);
}

XIC CX11InputMethod::ContextOf(Window window) {
  std::lock_guard guard(m_lock);
  auto found = m_contexts.find(window);
  return found == m_contexts.end() ? nullptr : found->second;
}

void CX11InputMethod::Focus(Window window, bool focused) {
  if (XIC context = ContextOf(window)) focused ? XSetICFocus(context) : XUnsetICFocus(context);
}

bool CX11InputMethod::Filter(XEvent& event) { return m_method && XFilterEvent(&event, None); }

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
