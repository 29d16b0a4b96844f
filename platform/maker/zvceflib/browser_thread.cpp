#include "platform/maker/zvceflib/browser_thread.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <future>

namespace zvcef {

namespace {

gboolean RunPosted(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void DeletePosted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

gboolean QuitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

CBrowserThread::~CBrowserThread() { Stop(); }

bool CBrowserThread::Start(std::function<void()> onStarted, std::function<void()> onStopping) {
  std::lock_guard guard(m_lock);
  if (m_running) {
    return true;
  }
  m_onStarted = std::move(onStarted);
  m_onStopping = std::move(onStopping);
  std::promise<GMainLoop*> started;
  std::future<GMainLoop*> loop = started.get_future();
  m_thread = std::thread([this, &started] {
    if (!gtk_init_check(nullptr, nullptr)) {
      started.set_value(nullptr);
      return;
    }
    // Pages live inside windows of the program, which may destroy them at any
    // moment (before the page is closed); the engine's requests on a window that
    // is gone must not end the program, so X errors on this display are ignored.
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
      gdk_x11_display_error_trap_push(gdk_display_get_default());
    }
    GMainLoop* own = g_main_loop_new(nullptr, FALSE);
    started.set_value(own);
    Run(own);
  });
  m_loop = loop.get();
  if (m_loop == nullptr) {
    m_thread.join();
    return false;
  }
  m_running = true;
  return true;
}

void CBrowserThread::Run(void* mainLoop) {
  auto* loop = static_cast<GMainLoop*>(mainLoop);
  if (m_onStarted) {
    m_onStarted();
  }
  g_main_loop_run(loop);
  if (m_onStopping) {
    m_onStopping();
  }
  // Let the engine finish what destroying the views queued.
  while (g_main_context_pending(nullptr)) {
    g_main_context_iteration(nullptr, FALSE);
  }
}

void CBrowserThread::Stop() {
  std::thread thread;
  {
    std::lock_guard guard(m_lock);
    if (!m_running) {
      return;
    }
    m_running = false;
    g_idle_add(&QuitLoop, m_loop);
    thread = std::move(m_thread);
  }
  thread.join();
  g_main_loop_unref(static_cast<GMainLoop*>(m_loop));
  m_loop = nullptr;
}

bool CBrowserThread::IsRunning() const {
  std::lock_guard guard(m_lock);
  return m_running;
}

void CBrowserThread::Post(std::function<void()> work) {
  std::lock_guard guard(m_lock);
  if (!m_running) {
    return;
  }
  g_idle_add_full(G_PRIORITY_DEFAULT, &RunPosted, new std::function<void()>(std::move(work)), &DeletePosted);
}

}  // namespace zvcef
