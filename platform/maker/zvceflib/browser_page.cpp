#include "platform/maker/zvceflib/browser_page.h"

#include <gdk/gdkx.h>
#include <gtk/gtkx.h>
#include <webkit2/webkit2.h>

#include "platform/maker/zvceflib/browser_engine.h"

namespace zvcef {

namespace {

constexpr int kOffScreenWidth = 1280;
constexpr int kOffScreenHeight = 720;

bool HostSize(unsigned long xWindow, int& width, int& height) {
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) {
    return false;
  }
  gdk_x11_display_error_trap_push(display);
  Window root;
  int x, y;
  unsigned int w = 0, h = 0, border, depth;
  Status ok = XGetGeometry(GDK_DISPLAY_XDISPLAY(display), xWindow, &root, &x, &y, &w, &h, &border, &depth);
  bool failed = gdk_x11_display_error_trap_pop(display) != 0 || !ok;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return !failed && w > 0 && h > 0;
}

bool IsLoopbackAddress(const char* address) {
  if (address == nullptr) return false;
  g_autoptr(GUri) uri = g_uri_parse(address, G_URI_FLAGS_NONE, nullptr);
  const char* host = uri ? g_uri_get_host(uri) : nullptr;
  return host != nullptr && (g_strcmp0(host, "127.0.0.1") == 0 || g_ascii_strcasecmp(host, "localhost") == 0);
}

}  // namespace

CBrowserPage::CBrowserPage(CBrowserEngine& engine, void* hostWindow, unsigned long hostXWindow,
                           HostReport reportToHost)
    : m_engine(engine), m_hostXWindow(hostXWindow), m_reportToHost(std::move(reportToHost)) {
  m_view = engine.NewView(hostWindow);
  g_signal_connect(m_view, "load-changed", G_CALLBACK(&CBrowserPage::OnLoadChanged), this);
  g_signal_connect(m_view, "load-failed", G_CALLBACK(&CBrowserPage::OnLoadFailed), this);
  m_container = m_hostXWindow ? gtk_plug_new(m_hostXWindow) : gtk_offscreen_window_new();
  if (!m_hostXWindow) {
    gtk_window_set_default_size(GTK_WINDOW(m_container), kOffScreenWidth, kOffScreenHeight);
  }
  gtk_container_add(GTK_CONTAINER(m_container), GTK_WIDGET(m_view));
  gtk_widget_show_all(m_container);
  Show(true);
}

CBrowserPage::~CBrowserPage() {
  g_signal_handlers_disconnect_by_data(m_view, this);
  gtk_widget_destroy(m_container);
}

void CBrowserPage::Navigate(const std::string& url) {
  m_loaded = false;
  m_engine.Load(m_view, url);
}

void CBrowserPage::FitToHost() {
  int width = 0, height = 0;
  if (!m_hostXWindow || !HostSize(m_hostXWindow, width, height)) {
    return;
  }
  gtk_window_resize(GTK_WINDOW(m_container), width, height);
  if (GdkWindow* own = gtk_widget_get_window(m_container)) {
    gdk_window_move_resize(own, 0, 0, width, height);
  }
}

// The host window is a plain X window, not an XEmbed embedder, so the page
// plays the embedder's part for itself: it maps, unmaps and sizes its plug.
void CBrowserPage::Show(bool visible) {
  if (visible) {
    gtk_widget_show(m_container);
    FitToHost();
  } else {
    gtk_widget_hide(m_container);
  }
  GdkWindow* own = gtk_widget_get_window(m_container);
  if (m_hostXWindow && own) {
    visible ? gdk_window_show(own) : gdk_window_hide(own);
  }
}

void CBrowserPage::RunScript(const std::string& script) {
  webkit_web_view_evaluate_javascript(m_view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void CBrowserPage::RunScriptWhenLoaded(const std::string& script) {
  if (m_loaded) {
    RunScript(script);
  } else {
    m_whenLoaded.push_back(script);
  }
}

void CBrowserPage::CallPageFunction(const std::string& function, const std::vector<std::string>& arguments) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  for (size_t i = 0; i < arguments.size(); ++i) {
    g_variant_builder_add(&builder, "{sv}", ("a" + std::to_string(i)).c_str(),
                          g_variant_new_string(arguments[i].c_str()));
  }
  CallFunction(function, arguments.size(), g_variant_builder_end(&builder));
}

void CBrowserPage::CallPageFunction(const std::string& function, int argument) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&builder, "{sv}", "a0", g_variant_new_int32(argument));
  CallFunction(function, 1, g_variant_builder_end(&builder));
}

// function is one of the library's fixed page hooks, never outside text; the
// values travel as the named arguments a0, a1, ...
void CBrowserPage::CallFunction(const std::string& function, size_t argumentCount, void* arguments) {
  std::string list;
  for (size_t i = 0; i < argumentCount; ++i) {
    list += (i ? ", a" : "a") + std::to_string(i);
  }
  std::string body = "if (typeof window." + function + " === 'function') { return window." + function + "(" + list +
                     "); }";
  webkit_web_view_call_async_javascript_function(m_view, body.c_str(), static_cast<gssize>(body.size()),
                                                 static_cast<GVariant*>(arguments), nullptr, nullptr, nullptr,
                                                 nullptr, nullptr);
}

void CBrowserPage::OnLoadChanged(WebKitWebView* view, int event, void* data) {
  auto* self = static_cast<CBrowserPage*>(data);
  if (event != WEBKIT_LOAD_FINISHED) {
    self->m_loaded = false;
    self->ReportAddress(webkit_web_view_get_uri(view));
    return;
  }
  self->m_loaded = true;
  if (self->m_reportToHost) self->m_reportToHost(kLoadedCode, "");
  std::vector<std::string> waiting;
  waiting.swap(self->m_whenLoaded);
  for (const std::string& script : waiting) {
    self->RunScript(script);
  }
}

// A load the page itself stopped (a new address, a stop) is no missing server.
// A reported failure is the host's to answer, and it answers by loading the
// page again: the engine's own page about the failure would be a load of its
// own, started a moment later, that could take the place of the host's. So no
// such page is shown; the address the page went to is still reported, as that
// page's load would have, for hosts that read where a page went (a sign-on
// callback) whether or not anything answered there.
int CBrowserPage::OnLoadFailed(WebKitWebView*, int, char* address, void* error, void* data) {
  auto* self = static_cast<CBrowserPage*>(data);
  const auto* failure = static_cast<const GError*>(error);
  const bool cancelled = failure != nullptr && g_error_matches(failure, WEBKIT_NETWORK_ERROR,
                                                               WEBKIT_NETWORK_ERROR_CANCELLED);
  if (cancelled || !IsLoopbackAddress(address) || !self->m_reportToHost) return FALSE;
  self->ReportAddress(address);
  self->m_reportToHost(kLoopbackMissingCode, address);
  return TRUE;
}

void CBrowserPage::ReportAddress(const char* address) {
  if (address == nullptr || m_lastAddress == address) return;
  m_lastAddress = address;
  if (m_reportToHost) m_reportToHost(kNavigatedCode, address);
}

}  // namespace zvcef
