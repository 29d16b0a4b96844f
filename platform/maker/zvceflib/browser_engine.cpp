#include "platform/maker/zvceflib/browser_engine.h"

#include <dlfcn.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>

namespace zvcef {

namespace {

struct SViewBinding {
  void* hostWindow;
  std::function<void(void*, const SPageReport&)>* sink;
};

void SetDefault(const char* name, const char* value) {
  if (std::getenv(name) == nullptr) {
    setenv(name, value, 0);
  }
}

}  // namespace

std::string PageAddress(const std::string& urlOrPath) {
  return !urlOrPath.empty() && urlOrPath[0] == '/' ? "file://" + urlOrPath : urlOrPath;
}

std::string ProgramFolder() {
  if (const char* home = std::getenv("ORVASHOW_HOME"); home && *home) {
    return home;
  }
  Dl_info info{};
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
  g_object_unref(manager);
  m_settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(m_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(m_settings, FALSE);
  // Local pages (the player under Package\) load their neighbours by file address.
  webkit_settings_set_allow_file_access_from_file_urls(m_settings, TRUE);
}

CBrowserEngine::~CBrowserEngine() {
  g_object_unref(m_settings);
  g_object_unref(m_context);
}

WebKitWebView* CBrowserEngine::NewView(void* hostWindow) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, kPageMessageHandler);
  auto* binding = new SViewBinding{hostWindow, &m_sink};
  g_signal_connect_data(content, (std::string("script-message-received::") + kPageMessageHandler).c_str(),
                        G_CALLBACK(&CBrowserEngine::OnScriptMessage), binding,
                        [](gpointer data, GClosure*) { delete static_cast<SViewBinding*>(data); },
                        static_cast<GConnectFlags>(0));
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context, "settings", m_settings,
                                            "user-content-manager", content, nullptr));
  g_object_unref(content);
  return view;
}

void CBrowserEngine::OnScriptMessage(void*, void* result, void* data) {
  auto* binding = static_cast<SViewBinding*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(static_cast<WebKitJavascriptResult*>(result));
  gchar* text = jsc_value_to_json(value, 0);
  std::string error;
  std::optional<SPageReport> report =
      ReadPageMessage(text ? text : "", reinterpret_cast<uint64_t>(binding->hostWindow), error);
  g_free(text);
  if (!report) {
    g_warning("ZvCefLib: page message dropped: %s", error.c_str());
    return;
  }
  (*binding->sink)(binding->hostWindow, *report);
}

void CBrowserEngine::ClearCookies() {
  WebKitWebsiteDataManager* manager = webkit_web_context_get_website_data_manager(m_context);
  webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, nullptr, nullptr);
}

}  // namespace zvcef
