/*
 * Gives one video its X window and its playbin pipeline, and turns that window into a text panel
 * when playing fails. The constructor stacks the window before mapping it, then starts the
 * pipeline; later errors arrive on the bus and are picked up by Serve. Both routes end in
 * ShowFailure, which sets m_failed: from then on Serve does nothing and Expose events repaint the
 * text.
 */
#include "platform/maker/videoplayer/video_screen.h"

#include "platform/maker/videoplayer/show_stacking.h"

#include <gst/video/videooverlay.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace orva::videoplayer {

namespace {

constexpr unsigned long kFailureBackground = 0x202020;

struct GstFree {
  void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

// The show is looked up once, at the rectangle's centre (left 100 and right 500 give x 300), and
// kept for the life of the video. If none is found, m_show stays None and the window is never
// restacked.
CVideoScreen::CVideoScreen(Display* display, const SVideoCommand& command, std::string failureText)
    : m_display(display),
      m_show(ShowWindowAt(display, (command.left + command.right) / 2, (command.top + command.bottom) / 2)),
      m_width(command.right - command.left),
      m_height(command.bottom - command.top),
      m_failureText(std::move(failureText)) {
  XSetWindowAttributes attributes{};
  // A managed window would take the keyboard from the show; the video lies over the show as part of it.
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  attributes.event_mask = ExposureMask;
  m_window = XCreateWindow(display, DefaultRootWindow(display), command.left, command.top, m_width, m_height, 0,
                           CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, m_window, "RAZizAderar video");
  if (m_show != None) {
    // The qualifier is needed because the member function of the same name hides the free one. The
    // empty set lets nothing lie between, so a new video goes under earlier ones on the same show.
    videoplayer::KeepOverTheShow(display, m_window, m_show, {});
  }
  if (command.show) {
    XMapWindow(display, m_window);
  }
  // The sink draws over an X connection of its own, so the server must know the window before the
  // sink is given its id.
  XSync(display, False);

  std::unique_ptr<gchar, GstFree> uri(gst_filename_to_uri(command.path.c_str(), nullptr));
  m_pipeline = gst_element_factory_make("playbin", nullptr);
  GstElement* sink = gst_element_factory_make("ximagesink", nullptr);
  if (!m_pipeline || !sink || !uri) {
    // No pipeline owns the sink yet, so it is released here; m_pipeline, if made, is left to the
    // destructor.
    if (sink) gst_object_unref(sink);
    ShowFailure();
    return;
  }
  g_object_set(sink, "force-aspect-ratio", TRUE, nullptr);
  g_object_set(m_pipeline, "uri", uri.get(), "video-sink", sink, nullptr);
  // Must come before the state change, or the sink would open a window of its own.
  gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink), m_window);
  // A hidden video is only paused, which readies its first picture without running on. Only
  // immediate failures show here; a missing or damaged file may be reported later on the bus.
  if (gst_element_set_state(m_pipeline, command.show ? GST_STATE_PLAYING : GST_STATE_PAUSED) ==
      GST_STATE_CHANGE_FAILURE) {
    ShowFailure();
  }
}

CVideoScreen::~CVideoScreen() {
  if (m_pipeline) {
    // The pipeline has to be in the NULL state before its last reference goes, and it must stop
    // drawing before its window is destroyed.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
  }
  XDestroyWindow(m_display, m_window);
  XFlush(m_display);
}

void CVideoScreen::Serve() {
  if (!m_pipeline || m_failed) {
    return;
  }
  GstBus* bus = gst_element_get_bus(m_pipeline);
  // Popping with a filter discards the other message types, so the bus does not fill up between
  // calls.
  while (GstMessage* message = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS))) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      g_printerr("RAZizAderar: %s\n", error ? error->message : "the video cannot be played");
      g_clear_error(&error);
      ShowFailure();
    } else {
      // Held on its last picture, as the slide keeps it until the teacher moves on.
      gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    }
    gst_message_unref(message);
  }
  gst_object_unref(bus);
}

void CVideoScreen::HandleEvent(const XEvent& event) {
  // count tells how many Expose events of the same series follow, so the text is painted once, at
  // the last of them.
  if (event.type == Expose && event.xexpose.count == 0 && m_failed) {
    PaintFailure();
  }
}

void CVideoScreen::KeepOverTheShow(const std::set<Window>& videos) {
  if (m_show != None) {
    videoplayer::KeepOverTheShow(m_display, m_window, m_show, videos);
  }
}

// Also called from the constructor, where m_pipeline may be null. The pipeline is stopped first so
// that no later picture covers the text.
void CVideoScreen::ShowFailure() {
  m_failed = true;
  if (m_pipeline) {
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
  }
  XSetWindowBackground(m_display, m_window, kFailureBackground);
  // Setting the background changes no pixels by itself; clearing the window fills it with the new
  // colour.
  XClearWindow(m_display, m_window);
  PaintFailure();
}

void CVideoScreen::PaintFailure() {
  const int screen = DefaultScreen(m_display);
  cairo_surface_t* surface =
      cairo_xlib_surface_create(m_display, m_window, DefaultVisual(m_display, screen), m_width, m_height);
  cairo_t* cairo = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cairo);
  PangoFontDescription* font = pango_font_description_from_string("Sans 14");
  pango_layout_set_font_description(layout, font);
  // Pango measures in units of 1/PANGO_SCALE pixel. A window 400 wide wraps its text at 380,
  // leaving 10 pixels on either side.
  pango_layout_set_width(layout, (m_width - 20) * PANGO_SCALE);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, m_failureText.c_str(), -1);
  int textWidth = 0;
  int textHeight = 0;
  pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
  cairo_set_source_rgb(cairo, 0.9, 0.9, 0.9);
  // Centred vertically by the measured height: 40 pixels of text in a window 300 high start at y
  // 130.
  cairo_move_to(cairo, 10, (m_height - textHeight) / 2.0);
  pango_cairo_show_layout(cairo, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  XFlush(m_display);
}

}  // namespace orva::videoplayer
