// What every page of the library shares, on the browser thread: one web
// context (its cookies and caches under the program folder's Cache\Browser)
// with the library's local scheme, one set of view settings, and where page
// messages go. No page reads files by file address; local pages come through
// the local scheme. A message is taken from a view's main frame alone, and
// only while that frame shows a document of an origin the program loaded into
// the view; anything else is dropped and logged.
//
// Under a virtual display the engine's GPU paths have nothing to render with,
// so hardware acceleration is off; so is the DMA-BUF renderer, which needs a
// GPU device.
#pragma once

#include <functional>
#include <string>

#include "platform/maker/zvceflib/page_message.h"

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitSettings WebKitSettings;
typedef struct _WebKitWebView WebKitWebView;

namespace zvcef {

class CBrowserEngine {
 public:
  using ReportSink = std::function<void(void* hostWindow, const SPageReport& report)>;

  explicit CBrowserEngine(ReportSink sink);
  ~CBrowserEngine();
  CBrowserEngine(const CBrowserEngine&) = delete;
  CBrowserEngine& operator=(const CBrowserEngine&) = delete;

  // Environment the engine reads when its first process starts.
  static void PrepareEnvironment();

  // A new view with the message channel to the program; owned by its container.
  WebKitWebView* NewView(void* hostWindow);
  // Loads an address the program gives into view: a path or a file address
  // through the local scheme; the origin loaded becomes one the view trusts.
  void Load(WebKitWebView* view, const std::string& urlOrPath);
  void ClearCookies();

 private:
  static void OnScriptMessage(void* manager, void* result, void* data);
  static void OnLoadChanged(WebKitWebView* view, int event, void*);

  ReportSink m_sink;
  WebKitWebContext* m_context = nullptr;
  WebKitSettings* m_settings = nullptr;
};

// The program folder: ORVASHOW_HOME when set, else two folders above this library.
std::string ProgramFolder();

}  // namespace zvcef
