// The library's exports, with C linkage and the arguments as the program
// passes them: window handles of the program's host windows and
// NUL-terminated wide strings. A null string counts as empty.
#include <string>

#include "platform/maker/zvceflib/browser_library.h"
#include "platform/win/utf8.h"

#define ZVCEF_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string Text(const wchar_t* text) { return text ? orva::win::ToUtf8(text) : std::string(); }

zvcef::CBrowserLibrary& Library() { return zvcef::CBrowserLibrary::Instance(); }

}  // namespace

ZVCEF_EXPORT bool ZvCefInit() { return Library().Init(); }

ZVCEF_EXPORT void ZvCefUnInit() { Library().UnInit(); }

ZVCEF_EXPORT void ZvCefShowbyUrl(void* window, const wchar_t* url) { Library().ShowByUrl(window, Text(url)); }

// Off-screen rendering into the window is the same page embedded in it: the
// engine draws into the host's X window either way.
ZVCEF_EXPORT void ZvCefShowbyOsrUrl(void* window, const wchar_t* url) { Library().ShowByUrl(window, Text(url)); }

ZVCEF_EXPORT void ZvCefChangeUrl(void* window, const wchar_t* url) { Library().ChangeUrl(window, Text(url)); }

ZVCEF_EXPORT int ZvCefSizeChange(void* window) { return Library().SizeChange(window); }

ZVCEF_EXPORT void ZvCefShowWindow(void* window, int command) { Library().ShowWindow(window, command); }

ZVCEF_EXPORT void ZvCefCloseByWnd(void* window) { Library().Close(window); }

ZVCEF_EXPORT void ZvCefExecuteJS(void* window, const wchar_t* script) {
  Library().ExecuteJS(window, Text(script), false);
}

ZVCEF_EXPORT void ZvCefExecuteJSLoaded(void* window, const wchar_t* script) {
  Library().ExecuteJS(window, Text(script), true);
}

// The two values belong to the caller; the page is not involved.
ZVCEF_EXPORT void ZvCefExecuteJSCallBack(void*, void*, void*) {}

ZVCEF_EXPORT void ZvCefIpcInfo(void* window, const wchar_t* method, const wchar_t* json) {
  Library().IpcInfo(window, Text(method), Text(json));
}

ZVCEF_EXPORT void ZvCefQuestionType(void* window, int type) { Library().QuestionType(window, type); }

ZVCEF_EXPORT void ZvCefClearAllCookie(void* window) { Library().ClearAllCookies(window); }

ZVCEF_EXPORT void ZvCefThumbnailSave(const wchar_t* url, const wchar_t* imagePath) {
  Library().ThumbnailSave(Text(url), Text(imagePath));
}
