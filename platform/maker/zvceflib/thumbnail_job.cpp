/*
 * Turns one page into an image file through a chain of callbacks on a heap object that owns
 * itself. Start creates the job and the constructor begins the load; the load signals then lead
 * either to a snapshot request or straight to Finish. The snapshot callback saves the picture and
 * ends in Finish too, which hands the outcome to the caller and schedules the deletion. A failed
 * load is only noted in m_failed and acted on when the load is reported as finished.
 */
#include "platform/maker/zvceflib/thumbnail_job.h"

#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <filesystem>

#include "platform/maker/zvceflib/browser_engine.h"

namespace zvcef {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Only ASCII letters are lowered, so "a.PNG" counts as PNG. A file named just ".png" has no
// extension by the filesystem library's rules and becomes a JPEG.
bool EndsWithPng(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return extension == ".png";
}

}  // namespace

void CThumbnailJob::Start(CBrowserEngine& engine, const std::string& url, const std::string& imagePath, Done done) {
  new CThumbnailJob(engine, url, imagePath, std::move(done));
}

// The signals are connected before Load, so that no load event can pass unheard.
CThumbnailJob::CThumbnailJob(CBrowserEngine& engine, const std::string& url, const std::string& imagePath, Done done)
    : m_imagePath(imagePath), m_done(std::move(done)) {
  m_view = engine.NewView(nullptr);
  m_window = gtk_offscreen_window_new();
  gtk_window_set_default_size(GTK_WINDOW(m_window), kWidth, kHeight);
  gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
  gtk_widget_show_all(m_window);
  g_signal_connect(m_view, "load-changed", G_CALLBACK(&CThumbnailJob::OnLoadChanged), this);
  g_signal_connect(m_view, "load-failed", G_CALLBACK(&CThumbnailJob::OnLoadFailed), this);
  engine.Load(m_view, url);
}

// Destroying the window also takes down the view it contains.
CThumbnailJob::~CThumbnailJob() { gtk_widget_destroy(m_window); }

int CThumbnailJob::OnLoadFailed(WebKitWebView*, int, const char* uri, void*, void* data) {
  g_warning("ZvCefLib: thumbnail page did not load: %s", uri ? uri : "");
  static_cast<CThumbnailJob*>(data)->m_failed = true;
  // FALSE lets WebKit go on with its own handling; the finished event that follows a failure is
  // where the job ends.
  return FALSE;
}

void CThumbnailJob::OnLoadChanged(WebKitWebView* view, int event, void* data) {
  auto* self = static_cast<CThumbnailJob*>(data);
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  if (self->m_failed) {
    self->Finish(false);
    return;
  }
  webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                               reinterpret_cast<GAsyncReadyCallback>(&CThumbnailJob::OnSnapshot), self);
}

void CThumbnailJob::OnSnapshot(void* view, void* result, void* data) {
  auto* self = static_cast<CThumbnailJob*>(data);
  GError* error = nullptr;
  cairo_surface_t* surface =
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), static_cast<GAsyncResult*>(result), &error);
  if (surface == nullptr) {
    g_warning("ZvCefLib: thumbnail not rendered: %s", error ? error->message : "");
    g_clear_error(&error);
    self->Finish(false);
    return;
  }
  bool saved = self->Save(surface);
  cairo_surface_destroy(surface);
  self->Finish(saved);
}

bool CThumbnailJob::Save(void* surface) const {
  auto* image = static_cast<cairo_surface_t*>(surface);
  GdkPixbuf* pixels = gdk_pixbuf_get_from_surface(image, 0, 0, cairo_image_surface_get_width(image),
                                                  cairo_image_surface_get_height(image));
  if (pixels == nullptr) {
    return false;
  }
  // The process id keeps two processes writing the same target apart: "/t/a.png" in process 42
  // goes through "/t/a.png.part42". Staying in the target's directory keeps the rename within one
  // file system. The format must be chosen from m_imagePath, as the temporary name no longer ends
  // in the image extension.
  std::string temporary = m_imagePath + ".part" + std::to_string(::getpid());
  GError* error = nullptr;
  bool written = EndsWithPng(m_imagePath)
                     ? gdk_pixbuf_save(pixels, temporary.c_str(), "png", &error, nullptr)
                     : gdk_pixbuf_save(pixels, temporary.c_str(), "jpeg", &error, "quality", "90", nullptr);
  g_object_unref(pixels);
  if (!written) {
    g_warning("ZvCefLib: thumbnail not written: %s", error ? error->message : "");
    g_clear_error(&error);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), m_imagePath.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Runs inside the view's own signals, so the job goes away once they are done.
void CThumbnailJob::Finish(bool saved) {
  // The job outlives this call until the main loop is idle, so the view must not call back into it
  // meanwhile.
  g_signal_handlers_disconnect_by_data(m_view, this);
  Done done = std::move(m_done);
  done(saved, m_imagePath);
  g_idle_add(
      [](gpointer job) {
        delete static_cast<CThumbnailJob*>(job);
        return G_SOURCE_REMOVE;
      },
      this);
}

}  // namespace zvcef
