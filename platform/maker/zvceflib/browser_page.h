// One page of the program: a web view inside a host window of the program.
//
// When the host window has an X window, the view lives in a GtkPlug made for
// that X window, so it is an X child of the host: it moves, stacks and hides
// with it, and the program only tells it when the host's size changed. A host
// without an X window (an off-screen window) still gets a working page,
// rendered off screen, so scripts and messages behave the same.
//
// The page tells its host window where it went and when it finished loading
// (the reports 30001 with the address and 30005), each address once per load,
// and when a page of a loopback server could not be reached (30002 with the
// address), so that the program can start its local page server again; such
// a failure shows no page of the engine's own, which would race the program's
// next load.
//
// Browser thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace zvcef {

class CBrowserEngine;

class CBrowserPage {
 public:
  using HostReport = std::function<void(uint64_t code, std::string bytes)>;
  static constexpr uint64_t kNavigatedCode = 30001;
  static constexpr uint64_t kLoadedCode = 30005;
  static constexpr uint64_t kLoopbackMissingCode = 30002;

  CBrowserPage(CBrowserEngine& engine, void* hostWindow, unsigned long hostXWindow, HostReport reportToHost);
  ~CBrowserPage();
  CBrowserPage(const CBrowserPage&) = delete;
  CBrowserPage& operator=(const CBrowserPage&) = delete;

  void Navigate(const std::string& url);
  // Follows the host X window's current size.
  void FitToHost();
  void Show(bool visible);
  void RunScript(const std::string& script);
  // Now when the page has loaded, else once it has.
  void RunScriptWhenLoaded(const std::string& script);
  // Calls window[function](arguments...) in the page when it is a function; the
  // arguments are passed as string values, never as script text.
  void CallPageFunction(const std::string& function, const std::vector<std::string>& arguments);
  void CallPageFunction(const std::string& function, int argument);

  bool IsEmbedded() const { return m_hostXWindow != 0; }

 private:
  static void OnLoadChanged(WebKitWebView* view, int event, void* data);
  static int OnLoadFailed(WebKitWebView* view, int event, char* address, void* error, void* data);
  void CallFunction(const std::string& function, size_t argumentCount, void* arguments);
  // Once per address in a row.
  void ReportAddress(const char* address);

  CBrowserEngine& m_engine;
  unsigned long m_hostXWindow;
  GtkWidget* m_container = nullptr;
  WebKitWebView* m_view = nullptr;
  bool m_loaded = false;
  HostReport m_reportToHost;
  std::string m_lastAddress;
  std::vector<std::string> m_whenLoaded;
};

}  // namespace zvcef
