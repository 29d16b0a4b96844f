// What every page of the library shares, on the browser thread: one web
// context (its cookies and caches under the program folder's Cache\Browser),
// one set of view settings, and where page messages go.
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
  void ClearCookies();

 private:
  static void OnScriptMessage(void* manager, void* result, void* data);

  ReportSink m_sink;
  WebKitWebContext* m_context = nullptr;
  WebKitSettings* m_settings = nullptr;
};

// The program hands local pages over as file paths (the player under
// Package\); the engine wants addresses.
std::string PageAddress(const std::string& urlOrPath);

// The program folder: ORVASHOW_HOME when set, else two folders above this library.
std::string ProgramFolder();

}  // namespace zvcef
