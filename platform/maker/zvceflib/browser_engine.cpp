/*
 * Sets up the web context and settings that all views share, makes views, and passes their page
 * messages to the sink. Each view's CViewTrust hangs on its content manager and links the steps:
 * Load tells it which origin is allowed, OnLoadChanged which document was committed, and
 * OnScriptMessage asks it before reading a message. PrepareEnvironment has to run before the first
 * engine exists.
 */
#include "platform/maker/zvceflib/browser_engine.h"

#include <dlfcn.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>

#include "platform/maker/zvceflib/local_scheme.h"
#include "platform/maker/zvceflib/message_bridge.h"
#include "platform/maker/zvceflib/view_trust.h"

namespace zvcef {

namespace {

// A value already in the environment wins, so a user can override these defaults from outside.
void SetDefault(const char* name, const char* value) {
  if (std::getenv(name) == nullptr) {
    setenv(name, value, 0);
  }
}

}  // namespace

std::string ProgramFolder() {
  // An empty variable counts as unset.
  if (const char* home = std::getenv("ORVASHOW_HOME"); home && *home) {
    return home;
  }
  Dl_info info{};
  // Asks for the file that contains this very function, which is the library and not the program
  // that loaded it. The first parent_path drops the file name, the next two go up:
  // /opt/show/bin/web/lib.so gives /opt/show.
  if (dladdr(reinterpret_cast<void*>(&ProgramFolder), &info) && info.dli_fname) {
    return std::filesystem::path(info.dli_fname).parent_path().parent_path().parent_path().string();
  }
  return ".";
}

void CBrowserEngine::PrepareEnvironment() {
  SetDefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
  SetDefault("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
}

CBrowserEngine::CBrowserEngine(ReportSink sink) : m_sink(std::move(sink)) {
  std::filesystem::path data = std::filesystem::path(ProgramFolder()) / "Cache" / "Browser";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", (data / "data").c_str(), "base-cache-directory", (data / "cache").c_str(), nullptr);
  m_context = webkit_web_context_new_with_website_data_manager(manager);
  // The context holds its own reference to the manager.
  g_object_unref(manager);
  CLocalScheme::Register(m_context);
  m_settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(m_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(m_settings, FALSE);
  // A page at a file address must not read other files and hand them on.
  webkit_settings_set_allow_file_access_from_file_urls(m_settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(m_settings, FALSE);
}

// Views carry a pointer to this engine in their message signal, so they must be gone first;
// CBrowserLibrary clears its pages before it resets the engine.
CBrowserEngine::~CBrowserEngine() {
  g_object_unref(m_settings);
  g_object_unref(m_context);
}

WebKitWebView* CBrowserEngine::NewView(void* hostWindow) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The handlers find the view's trust on the content manager, which outlives their signals.
  CViewTrust::Attach(content, hostWindow);
  InstallMessageBridge(content);
  // The signal's detail after the colons limits it to messages posted to the handler of that name.
  g_signal_connect(content, (std::string("script-message-received::") + kPageMessageHandler).c_str(),
                   G_CALLBACK(&CBrowserEngine::OnScriptMessage), this);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context, "settings", m_settings,
                                            "user-content-manager", content, nullptr));
  // The view keeps the content manager alive from here on. The view itself is returned with a
  // floating reference, which the container it is put into takes over.
  g_object_unref(content);
  g_signal_connect(view, "load-changed", G_CALLBACK(&CBrowserEngine::OnLoadChanged), nullptr);
  return view;
}

void CBrowserEngine::Load(WebKitWebView* view, const std::string& urlOrPath) {
  CViewTrust* trust = CViewTrust::Of(view);
  std::optional<SLocalPage> local = CLocalScheme::PageOf(urlOrPath);
  std::string address = local ? local->address : urlOrPath;
  // The folders and the origin are set before the load starts, so they are in place when the page
  // asks for its files or sends its first message. An address that is not local gets an empty
  // folder list.
  trust->ServeFolders(local ? std::move(local->folders) : std::vector<std::filesystem::path>());
  trust->AllowOriginOf(address);
  webkit_web_view_load_uri(view, address.c_str());
}

void CBrowserEngine::OnLoadChanged(WebKitWebView* view, int event, void*) {
  // At the commit, redirects are done and the address is that of the document actually arriving,
  // which may differ from the one passed to Load.
  if (event == WEBKIT_LOAD_COMMITTED) {
    const char* address = webkit_web_view_get_uri(view);
    CViewTrust::Of(view)->Committed(address ? address : "");
  }
}

// Connected with the engine as data. The trust check comes first, so the text of a page that fails
// it is never parsed; value belongs to result and is not released here.
void CBrowserEngine::OnScriptMessage(void* content, void* result, void* data) {
  CViewTrust* trust = CViewTrust::Of(static_cast<WebKitUserContentManager*>(content));
  JSCValue* value = webkit_javascript_result_get_js_value(static_cast<WebKitJavascriptResult*>(result));
  if (!trust->TrustsMainFrame()) {
    g_warning("ZvCefLib: page message dropped: from %s, which the program did not load",
              trust->CommittedOrigin().empty() ? "a page without an origin" : trust->CommittedOrigin().c_str());
    return;
  }
  // A message that is not a string is read as empty text instead of being converted.
  gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
  std::string error;
  std::optional<SPageReport> report =
      ReadPageMessage(text ? text : "", reinterpret_cast<uint64_t>(trust->HostWindow()), error);
  g_free(text);
  if (!report) {
    g_warning("ZvCefLib: page message dropped: %s", error.c_str());
    return;
  }
  static_cast<CBrowserEngine*>(data)->m_sink(trust->HostWindow(), *report);
}

void CBrowserEngine::ClearCookies() {
  WebKitWebsiteDataManager* manager = webkit_web_context_get_website_data_manager(m_context);
  // A timespan of 0 covers cookies of any age. The clearing runs asynchronously and has no
  // callback, so it may still be under way when this returns.
  webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, nullptr, nullptr);
}

}  // namespace zvcef
