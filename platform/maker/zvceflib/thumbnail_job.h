// Rendering one page off screen into a picture: the page loads in a view of
// its own that is never shown, its visible area is taken once it has loaded,
// and the picture is written (JPEG, or PNG for a ".png" name) to a temporary
// name beside the target and renamed, so a reader never finds half a file.
// Then the job reports, and it deletes itself. A page that fails to load or
// a picture that cannot be written reports failure instead.
//
// Browser thread only.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace zvcef {

class CBrowserEngine;

class CThumbnailJob {
 public:
  using Done = std::function<void(bool saved, const std::string& path)>;

  static void Start(CBrowserEngine& engine, const std::string& url, const std::string& imagePath, Done done);

 private:
  CThumbnailJob(CBrowserEngine& engine, const std::string& url, const std::string& imagePath, Done done);
  ~CThumbnailJob();

  static void OnLoadChanged(WebKitWebView* view, int event, void* data);
  static int OnLoadFailed(WebKitWebView* view, int event, const char* uri, void* error, void* data);
  static void OnSnapshot(void* view, void* result, void* data);
  bool Save(void* surface) const;
  void Finish(bool saved);

  std::string m_imagePath;
  Done m_done;
  GtkWidget* m_window = nullptr;
  WebKitWebView* m_view = nullptr;
  bool m_failed = false;
};

}  // namespace zvcef
